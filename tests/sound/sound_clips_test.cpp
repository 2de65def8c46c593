// Clip, loop and custom requests: which file each one opens and plays, and the disc finder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>

#include "platform/res/content_ids.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_sound.h"
#include "platform/win32/volumes.h"
#include "sumroom/shell/disc_finder.h"
#include "sumroom/shell/sound_clips.h"
#include "sumroom/shell/sound_engine.h"
#include "sumroom/shell/shell_globals.h"
#include "tests/sound/wave_files.h"

using namespace wavetest;
namespace fs = std::filesystem;

namespace {

// Drives clip, loop and custom sound requests against a scratch folder of short wave files and
// checks which names the sound layer tried, opened and played. The fixture makes that folder the
// current directory, because the program's base is ".\\", and creates the device before a test
// body runs. Requests leave their mark in the seam's wave trace, which tests clear with
// seam::Reset when they need one request's entries alone. Shared globals carry the disc state and
// the first-request flag between calls, so the order of requests within a test matters. Further
// tests check the id-to-name lookups and the drive letters directly.
const char* const kCurrentFolderClips[] = {
    "waveform/general/gen0873.wav", "waveform/general/gen0007.wav", "waveform/general/gen0874.wav",
    "waveform/general/gen0229.wav", "waveform/general/gen0230.wav", "waveform/test/test0541.wav",
    "waveform/help/help3222.wav",   "waveform/learn3/learn3222.wav", "waveform/custom/cust0042.wav",
    "waveform/custom/cust0007.wav", "waveform/custom/cust1234.wav",  "waveform/custom/cust0000.wav",
};

class SoundClips : public ::testing::Test {
 protected:
  // The device is created last, once the files, the current folder and the globals are in place.
  // If that assertion fails, the test body is skipped but TearDown still runs.
  void SetUp() override {
    seam::Reset();
    dir_ = FreshDir("clips");
    // Each file is mono, 22050 Hz, 16 bits and lasts 400 ms; the timing tests below rely on that
    // length.
    for (const char* name : kCurrentFolderClips) Write(dir_ / name, Pcm(1, 22050, 16, 400));
    oldDir_ = fs::current_path();
    fs::current_path(dir_);
    ResetShellGlobals();
    ASSERT_EQ(CreateSoundDevice(nullptr), 1);
  }
  void TearDown() override {
    ShutdownSound();
    seam::ResetSound();
    // The old folder is restored before the scratch one is deleted; otherwise the process would
    // stand in a removed directory and the next SetUp could not read its current path.
    fs::current_path(oldDir_);
    fs::remove_all(dir_);
  }
  fs::path dir_, oldDir_;
};

TEST_F(SoundClips, EachRequestOpensItsFile) {
  struct Case {
    const char*           what;
    std::function<int()>  request;
    int                   result;
    const char*           opened;  // "" when nothing may be opened
    const char*           played;  // the play trace line
  };
  // The arguments of PlaySoundClip are topic, id and category. Categories 0 and 2 read the general
  // folder, 1 test, 3 help, and 5 learn, which here succeeds for topic 3 and fails for topic 2. An
  // unlisted id still succeeds, with gen0873 in its place, while an unknown category or loop id
  // returns 0 and touches no file. A play line is the channel number, the name and, for a
  // repeating sound, "loop". The custom rows return a fixed 1, so only their file names are
  // tested.
  const Case cases[] = {
      {"default clip 873", [] { return PlaySoundClip(0, 873, 0); }, 1, ".\\waveform\\general\\gen0873.wav", "0 .\\waveform\\general\\gen0873.wav"},
      {"general 7", [] { return PlaySoundClip(0, 7, 0); }, 1, ".\\waveform\\general\\gen0007.wav", "0 .\\waveform\\general\\gen0007.wav"},
      {"category 2 as 0", [] { return PlaySoundClip(0, 7, 2); }, 1, ".\\waveform\\general\\gen0007.wav", "0 .\\waveform\\general\\gen0007.wav"},
      {"unlisted general", [] { return PlaySoundClip(0, 823, 0); }, 1, ".\\waveform\\general\\gen0873.wav", "0 .\\waveform\\general\\gen0873.wav"},
      {"test 541", [] { return PlaySoundClip(0, 541, 1); }, 1, ".\\waveform\\test\\test0541.wav", "0 .\\waveform\\test\\test0541.wav"},
      {"test 0 unlisted", [] { return PlaySoundClip(0, 0, 1); }, 1, ".\\waveform\\general\\gen0873.wav", "0 .\\waveform\\general\\gen0873.wav"},
      {"help 3222", [] { return PlaySoundClip(0, 3222, 3); }, 1, ".\\waveform\\help\\help3222.wav", "0 .\\waveform\\help\\help3222.wav"},
      {"help 3004 unlisted", [] { return PlaySoundClip(0, 3004, 3); }, 1, ".\\waveform\\general\\gen0873.wav", "0 .\\waveform\\general\\gen0873.wav"},
      {"help 3120 unlisted", [] { return PlaySoundClip(0, 3120, 3); }, 1, ".\\waveform\\general\\gen0873.wav", "0 .\\waveform\\general\\gen0873.wav"},
      {"learn 3222, topic 3", [] { return PlaySoundClip(3, 3222, 5); }, 1, ".\\waveform\\learn3\\learn3222.wav", "0 .\\waveform\\learn3\\learn3222.wav"},
      {"learn, topic 2", [] { return PlaySoundClip(2, 3222, 5); }, 0, "", ""},
      {"category 4", [] { return PlaySoundClip(0, 7, 4); }, 0, "", ""},

      {"loop 0", [] { return PlayLoopSound(0, 0); }, 1, ".\\waveform\\general\\gen0873.wav", "1 .\\waveform\\general\\gen0873.wav loop"},
      {"loop 1", [] { return PlayLoopSound(1, 0); }, 1, ".\\waveform\\general\\gen0874.wav", "1 .\\waveform\\general\\gen0874.wav loop"},
      {"loop 2", [] { return PlayLoopSound(2, 0); }, 0, "", ""},
      {"loop 3", [] { return PlayLoopSound(3, 0); }, 0, "", ""},
      {"loop 4 once", [] { return PlayLoopSound(4, 1); }, 1, ".\\waveform\\general\\gen0229.wav", "1 .\\waveform\\general\\gen0229.wav"},
      {"loop 5", [] { return PlayLoopSound(5, 0); }, 1, ".\\waveform\\general\\gen0230.wav", "1 .\\waveform\\general\\gen0230.wav loop"},
      {"custom 42", [] { PlayCustomSound(42); return 1; }, 1, ".\\waveform\\custom\\cust0042.wav", "0 .\\waveform\\custom\\cust0042.wav"},
      {"custom 7", [] { PlayCustomSound(7); return 1; }, 1, ".\\waveform\\custom\\cust0007.wav", "0 .\\waveform\\custom\\cust0007.wav"},
      {"custom 1234", [] { PlayCustomSound(1234); return 1; }, 1, ".\\waveform\\custom\\cust1234.wav", "0 .\\waveform\\custom\\cust1234.wav"},
      {"custom -5", [] { PlayCustomSound(-5); return 1; }, 1, ".\\waveform\\custom\\cust0000.wav", "0 .\\waveform\\custom\\cust0000.wav"},
      {"custom 10000", [] { PlayCustomSound(10000); return 1; }, 1, "", ""},
  };
  g_firstSoundRequest = 0;  // the custom row needs a request before it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous row's entries, since the comparisons below expect exactly one name.
    seam::Reset();
    EXPECT_EQ(c.request(), c.result);
    // Every name tried, found or not.
    std::vector<std::string> tried = seam::WavesOpened();
    // Failed attempts are traced as "missing " plus the name; the prefix has eight characters, so
    // substr(8) leaves the bare name. Adding them to the opened names exposes a request that first
    // tried a wrong file and then fell back.
    for (const std::string& m : seam::TraceOf("wave"))
      if (m.rfind("missing ", 0) == 0) tried.push_back(m.substr(8));
    std::vector<std::string> played = seam::WavesPlayed();
    if (*c.opened) {
      // Whole lists are compared, so a second attempt or a second play fails the row even when the
      // right file is among them.
      EXPECT_EQ(tried, std::vector<std::string>{c.opened});
      EXPECT_EQ(played, std::vector<std::string>{c.played});
    } else {
      EXPECT_TRUE(tried.empty());
      EXPECT_TRUE(played.empty());
    }
  }
}

// Every id from -1 to 10000 through each lookup: exactly the listed ids name their own
// file, every other id the default clip.
TEST(ClipNames, ExactlyTheListedIdsHaveTheirOwnFile) {
  const std::vector<int> general(std::begin(GENERAL_CLIP_IDS), std::end(GENERAL_CLIP_IDS));
  const std::vector<int> test(std::begin(TEST_CLIP_IDS), std::end(TEST_CLIP_IDS));
  const std::vector<int> help(std::begin(HELP_CLIP_IDS), std::end(HELP_CLIP_IDS));
  const std::vector<int> learn(std::begin(LEARN_CLIP_IDS), std::end(LEARN_CLIP_IDS));
  // The counts are the content list's, kept apart from the id table whose lists they check.
  struct List {
    const char*             folder;
    void                    (*lookup)(int, char*);
    const std::vector<int>* ids;
    size_t                  count;
  };
  const List lists[] = {
      {"waveform\\general\\gen", GetGeneralClipName, &general, 75},
      {"waveform\\test\\test", GetTestClipName, &test, 15},
      {"waveform\\help\\help", GetHelpClipName, &help, 7},
      {"waveform\\learn3\\learn", GetLearnClipName, &learn, 101},
  };
  for (const List& l : lists) {
    SCOPED_TRACE(l.folder);
    // A changed id list fails here first, before its contents are compared, so adding or removing
    // a clip means changing the count above as well.
    ASSERT_EQ(l.ids->size(), l.count);
    std::vector<int> own;
    // The range runs one past each end of the four-digit numbers, so a negative id and a
    // five-digit one must also give the default name.
    for (int id = -1; id <= 10000; ++id) {
      char name[SND_NAME_MAX];
      l.lookup(id, name);
      char expected[SND_NAME_MAX];
      // Pads to four digits: id 7 in the general folder gives waveform\general\gen0007.wav.
      std::snprintf(expected, sizeof(expected), "%s%04d.wav", l.folder, id);
      // For general id 873 its own name and the default are the same text, so the two cannot be
      // told apart. It is counted as a default, which means the general list must not contain 873.
      if (std::strcmp(name, expected) == 0 && std::strcmp(name, "waveform\\general\\gen0873.wav") != 0)
        own.push_back(id);
      else
        EXPECT_STREQ(name, "waveform\\general\\gen0873.wav") << id;
    }
    // The ids were gathered in rising order, so this also requires each list to be sorted and free
    // of duplicates.
    EXPECT_EQ(own, *l.ids);
  }

  // Loop ids: four sounds, and no other id from -1 to 1000.
  std::vector<std::pair<int, std::string>> loops;
  for (int id = -1; id <= 1000; ++id) {
    char name[SND_NAME_MAX];
    // The return value decides, not the name: loop 0 is a real loop whose file is gen0873, the
    // same name that is written for an unknown id.
    if (GetLoopSoundName(id, name))
      loops.emplace_back(id, name);
    else
      EXPECT_STREQ(name, "waveform\\general\\gen0873.wav") << id;
  }
  // Spelled out: the file names on disc are what the loops must find.
  const std::vector<std::pair<int, std::string>> expectedLoops = {{0, "waveform\\general\\gen0873.wav"},
                                                                  {1, "waveform\\general\\gen0874.wav"},
                                                                  {4, "waveform\\general\\gen0229.wav"},
                                                                  {5, "waveform\\general\\gen0230.wav"}};
  EXPECT_EQ(loops, expectedLoops);
}

// A clip is played first so that the channel holds something; the failed request must then leave
// it empty. Id 8 is listed, so its absent file is not replaced by the default clip, although
// gen0873 is there.
TEST_F(SoundClips, MissingFileFailsTheRequest) {
  ASSERT_EQ(PlaySoundClip(0, 7, 0), 1);
  EXPECT_EQ(PlaySoundClip(0, 8, 0), 0);  // listed, no file
  EXPECT_EQ(seam::TraceOf("wave").back(), "missing .\\waveform\\general\\gen0008.wav");
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);
  EXPECT_EQ(g_soundChannels[SND_CHANNEL_CLIP], nullptr);
}

TEST_F(SoundClips, CustomSoundNames) {
  struct Case {
    int         withBase;
    int         number;
    const char* name;
  };
  // Numbers below zero become 0, 9999 is the highest that gets a name, and 10000 gives an empty
  // string. A nonzero withBase puts ".\\" in front.
  const Case cases[] = {
      {0, 7, "waveform\\custom\\cust0007.wav"},     {0, 1234, "waveform\\custom\\cust1234.wav"},
      {0, 10000, ""},                               {0, -5, "waveform\\custom\\cust0000.wav"},
      {1, 42, ".\\waveform\\custom\\cust0042.wav"}, {0, 0, "waveform\\custom\\cust0000.wav"},
      {0, 9999, "waveform\\custom\\cust9999.wav"},  {0, 56, "waveform\\custom\\cust0056.wav"},
  };
  for (const Case& c : cases) {
    char out[SND_NAME_MAX];
    // Filling the buffer with letters shows that each call writes its own terminator; the empty
    // name for 10000 would otherwise pass on a buffer that was never touched.
    std::memset(out, 'x', sizeof(out));
    FormatCustomSoundName(c.withBase, c.number, out);
    EXPECT_STREQ(out, c.name) << c.number;
  }
}

// The same custom call is made twice, and only the clip request between them makes the second one
// play. SetUp's reset of the globals gives the test its starting state of no request yet.
TEST_F(SoundClips, CustomSoundWaitsForTheFirstRequest) {
  PlayCustomSound(42);
  EXPECT_TRUE(seam::WavesOpened().empty());
  EXPECT_EQ(PlaySoundClip(0, 7, 0), 1);
  PlayCustomSound(42);
  EXPECT_EQ(seam::WavesPlayed().back(), "0 .\\waveform\\custom\\cust0042.wav");
}

TEST_F(SoundClips, NewClipStopsTheOldAndAFailedOneLeavesSilence) {
  ASSERT_EQ(PlaySoundClip(0, 7, 0), 1);
  // Only 100 of the clip's 400 ms have passed, so it is still sounding when the next request comes
  // and a stop must be traced.
  seam::AdvanceMs(100);
  ASSERT_EQ(PlaySoundClip(0, 873, 0), 1);
  EXPECT_EQ(seam::TraceOf("wave")[2], "stop 0 .\\waveform\\general\\gen0007.wav");
  seam::AdvanceMs(100);
  // Topic 2 has no file for this request, yet the clip that still had 300 ms to run is stopped: a
  // request silences its channel even when it fails.
  EXPECT_EQ(PlaySoundClip(2, 3222, 5), 0);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);

  ASSERT_EQ(PlayLoopSound(1, 0), 1);
  // A minute is 150 times the file's length, so only a repeating sound can still be playing.
  seam::AdvanceMs(60'000);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_LOOP), 1);
  EXPECT_EQ(PlayLoopSound(2, 0), 0);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_LOOP), 0);

  ASSERT_EQ(PlayLoopSound(4, 1), 1);
  // One millisecond past the 400 ms file; the second argument of 1 made this loop sound play once.
  seam::AdvanceMs(401);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_LOOP), 0);
}

TEST_F(SoundClips, DiscIsFoundByLabelWithoutRegardToCase) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> volumes;
    int                                              found;
    std::string                                      root;
  };
  const std::string a = (dir_ / "discA").string(), b = (dir_ / "discB").string();
  // The whole label must match apart from case, so one letter more or less is refused. The root
  // ends in exactly one slash whether or not the mounted folder had one. With two matching discs
  // the folder order decides: discA wins although discB is given first. The folders are never
  // created, so the label alone is enough.
  const Case cases[] = {
      {{{"kestrDisc1", a}}, 1, a + "/"},
      {{{"KESTRDISC1X", a}}, 0, ""},
      {{{"KESTRDISC", a}}, 0, ""},
      {{{"OTHER", a}, {"KESTRDISC1", b}}, 1, b + "/"},
      {{{"KESTRDISC1", b + "/"}, {"KESTRDISC1", a}}, 1, a + "/"},  // first in letter order
      {{}, 0, ""},
  };
  for (const Case& c : cases) {
    seam::SetMountedVolumes(c.volumes);
    // Cleared so that a row cannot pass on the result of the row before it.
    g_discFound = 0;
    EXPECT_EQ(RescanSoundDisc(), c.found) << (c.volumes.empty() ? "none" : c.volumes[0].first);
    EXPECT_EQ(g_discFound, c.found);
    if (c.found) {
      EXPECT_EQ(std::string(g_discRoot), c.root);
    }
    EXPECT_STREQ(g_programBase, ".\\");
  }
}

TEST_F(SoundClips, DiscFilesComeFirstAndMissingOnesFromTheCurrentFolder) {
  fs::path disc = dir_ / "disc";
  // The disc's names are in mixed case while the request asks in lower case, so the file must be
  // found without regard to case. The traced name below keeps the spelling of the request.
  Write(disc / "WAVEFORM" / "General" / "GEN0007.WAV", Pcm(2, 44100, 16, 200));
  seam::SetMountedVolumes({{"KESTRDISC1", disc.string()}});
  ASSERT_EQ(PlaySoundClip(0, 7, 0), 1);
  // No rescan was called: the first sound request did the disc search itself and cleared the
  // first-request flag.
  EXPECT_EQ(g_discFound, 1);
  EXPECT_EQ(g_firstSoundRequest, 0);
  const std::string root = disc.string() + "/";
  EXPECT_EQ(seam::WavesOpened(), std::vector<std::string>{root + "waveform\\general\\gen0007.wav"});

  seam::Reset();
  ASSERT_EQ(PlaySoundClip(0, 873, 0), 1);
  // The disc is tried first even for a file it lacks, and the current folder only after that miss.
  EXPECT_EQ(seam::TraceOf("wave")[1], "missing " + root + "waveform\\general\\gen0873.wav");
  EXPECT_EQ(seam::WavesOpened(), std::vector<std::string>{".\\waveform\\general\\gen0873.wav"});

  // The custom voices never come from the disc.
  seam::Reset();
  PlayCustomSound(42);
  EXPECT_EQ(seam::WavesOpened(), std::vector<std::string>{".\\waveform\\custom\\cust0042.wav"});
}

TEST_F(SoundClips, TheDiscIsSearchedOnceUntilARescan) {
  seam::SetMountedVolumes({});
  // A loop request also counts as the first one: it does the search, finds no disc, and later
  // requests keep that answer.
  ASSERT_EQ(PlayLoopSound(1, 0), 1);
  EXPECT_EQ(g_discFound, 0);
  fs::path disc = dir_ / "late";
  Write(disc / "waveform" / "general" / "gen0007.wav", Pcm(1, 22050, 16, 100));
  seam::SetMountedVolumes({{"KESTRDISC1", disc.string()}});
  // The disc is mounted by now, but without a rescan this still plays the copy in the current
  // folder.
  ASSERT_EQ(PlaySoundClip(0, 7, 0), 1);
  EXPECT_EQ(g_discFound, 0);
  EXPECT_EQ(RescanSoundDisc(), 1);
  // Drops the earlier opens, so the list below holds only what was opened after the rescan.
  seam::Reset();
  ASSERT_EQ(PlaySoundClip(0, 7, 0), 1);
  EXPECT_EQ(seam::WavesOpened(), std::vector<std::string>{disc.string() + "/waveform\\general\\gen0007.wav"});
}

TEST(Volumes, DriveLettersStandForTheMountedVolumes) {
  seam::SetMountedVolumesWithTypes(std::vector<platform::MountedVolume>{{"ONE", "/mnt/b", "ext4"}, {"TWO", "/mnt/a/", "iso9660"}});
  // Letters start at C, and the two volumes follow as D and E, which sets bits 2, 3 and 4. They
  // are ordered by folder, not as given: /mnt/a, labelled TWO, is D and /mnt/b, labelled ONE, is
  // E.
  EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 3) | (1u << 4));
  EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_FIXED);
  EXPECT_EQ(GetDriveTypeA("d:\\"), DRIVE_CDROM);
  EXPECT_EQ(GetDriveTypeA("F:\\"), DRIVE_NO_ROOT_DIR);
  // The trailing slash of the mounted folder is dropped.
  EXPECT_EQ(platform::DriveFolder("D:\\"), "/mnt/a");
  char label[40];
  ASSERT_TRUE(GetVolumeInformationA("E:\\", label, sizeof(label), nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_STREQ(label, "ONE");
  // "ONE" needs four bytes with its terminator, so a buffer of three makes the call fail rather
  // than cut the label short.
  char tiny[3];
  EXPECT_FALSE(GetVolumeInformationA("E:\\", tiny, sizeof(tiny), nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_FALSE(GetVolumeInformationA("Q:\\", label, sizeof(label), nullptr, nullptr, nullptr, nullptr, 0));
  // The machine's own volumes can be listed without harm.
  seam::ResetSound();
  for (const platform::MountedVolume& v : platform::MountedVolumes()) EXPECT_FALSE(v.folder.empty());
}

}  // namespace
