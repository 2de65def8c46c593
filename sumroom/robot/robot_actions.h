// The robot's repertoire: StartRobotAction turns an action id into a configured animation
// (tables bound to slots, range, loop mode, frame rate, root motion). Called only by the
// robot's update when it finds a new id in the action word.
#pragma once

// 1 started, 0 refused. Always begins by clearing every track, also for an id it refuses.
int StartRobotAction(int action);
