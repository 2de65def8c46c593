// Helpers of the model checks over parsed scenes (check_models.cpp, check_rigs.cpp).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/xfile/x_scene.h"

namespace assetgen::check {

class Report;

struct ModelBox {
  xfile::Vec3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
  bool any = false;
};

std::vector<int> AllModelIds();
bool             IsTextModel(int id);
// Meshes with the product of the frame matrices down to them (row vectors: frame first).
void ForEachMesh(const xfile::Scene& s, const std::function<void(const xfile::Mesh&, const xfile::Matrix&)>& fn);
void ForEachFrame(const xfile::Scene& s, const std::function<void(const xfile::Frame&, const xfile::Frame*)>& fn);
xfile::Matrix Multiply(const xfile::Matrix& a, const xfile::Matrix& b);
xfile::Vec3   Apply(const xfile::Matrix& m, const xfile::Vec3& p);
bool          NearMatrix(const xfile::Matrix& a, const xfile::Matrix& b, double tol);
ModelBox      BoxOf(const xfile::Scene& s);
size_t        TriangleCount(const xfile::Scene& s);
std::string   Lower(std::string s);

// The robot, clock and scales rigs (C8..C10).
void CheckRoomRigs(const std::map<int, xfile::Scene>& scenes, Report& r);

}  // namespace assetgen::check
