// The desktop program as a player meets it, under Xvfb: `velmora --script` plays a rally in
// a real window and leaves screenshots, which must show the court, both strikers, the
// shuttle's trail after the serve and the match screen's score board; the hit sound must
// reach OpenAL; without a display the program says how to play instead. Skipped where
// xvfb-run is missing (CI machines have it through scripts/bootstrap).
#include <gtest/gtest.h>
#include <stb_image.h>  // Required for: stbi_load (the implementation is in this file)
#include <sys/wait.h>   // Required for: WIFEXITED, WEXITSTATUS

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/prefs/PrefsTestSupport.h"
#include "support/ProgramRun.h"

namespace {

using velmora::engine::testing_support::readFile;
using velmora::engine::testing_support::ScratchFolder;
using velmora::engine::testing_support::writeFile;

const std::string kRally = std::string(VELMORA_SOURCE_DIR) + "/tests/frontend/scripts/rally.vms";

using velmora::testing_support::quoted;
using velmora::testing_support::runProgram;
using velmora::testing_support::RunResult;

struct Pixel {
    int r = 0, g = 0, b = 0;
    int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

class Picture {
public:
    explicit Picture(const std::string& path) {
        int channels = 0;
        if (unsigned char* data = stbi_load(path.c_str(), &width_, &height_, &channels, 3)) {
            pixels_.assign(data, data + static_cast<std::size_t>(width_) *
                                            static_cast<std::size_t>(height_) * 3);
            stbi_image_free(data);
        }
    }
    bool loaded() const { return !pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // Image pixels, origin top left.
    Pixel at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
        const std::size_t o = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(x)) *
                              3;
        return {pixels_[o], pixels_[o + 1], pixels_[o + 2]};
    }
    // How many pixels of the box around (cx, cy) pass `test`.
    template <class F>
    int count(int cx, int cy, int radius, F test) const {
        int n = 0;
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if (x >= 0 && y >= 0 && x < width_ && y < height_ && test(at(x, y))) ++n;
        return n;
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
};

class DesktopProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        ASSERT_TRUE(dir_.ok());
    }

    // Runs velmora with `args` (and a fresh preference file) under Xvfb at 1280 x 720.
    RunResult run(const std::string& args, const std::string& environment = "ALSOFT_DRIVERS=null",
                  bool withDisplay = true) {
        const std::string program = quoted(VELMORA_DESKTOP_BIN) + " " + args + " --prefs " +
                                    quoted(dir_.file("prefs.sqlite3"));
        return runProgram(dir_,
                          "cd " + quoted(dir_.path()) + " && env " + environment + " " +
                              (withDisplay ? "xvfb-run -a -s '-screen 0 1280x720x24' " + program
                                           : "env -u DISPLAY -u WAYLAND_DISPLAY " + program));
    }

    ScratchFolder dir_;
};

bool greenCourt(Pixel p) { return p.g > p.r + 30 && p.g > p.b + 5 && p.g > 60; }

TEST_F(DesktopProgram, PlaysARallyWhoseScreenshotsShowTheMatch) {
    // Frame 160 is a few frames after the serve: the shuttle is over the player's half.
    const std::string shot = dir_.file("serve.png"), last = dir_.file("last.png");
    const RunResult r = run(
        "--script '" + kRally + "' --fast --quiet --screenshot-at 160:'" + shot +
        "' --screenshot '" + last +
        "' --mark Ball --mark Player --mark Opponent --mark playerScoreBox --mark BackLinePlayer"
        " --mark ShortServiceLinePlayer --mark playerScoreTxt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("ok: "), std::string::npos) << r.err;

    for (const std::string& file : {shot, last}) {
        SCOPED_TRACE(file);
        const Picture picture(file);
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width(), 1280);
        EXPECT_EQ(picture.height(), 720);
        const nlohmann::json marks = nlohmann::json::parse(readFile(file + ".json"));

        // The court: between the player's back line and short service line lies its surface.
        const auto back = marks.at("BackLinePlayer").at("point");
        const auto serviceLine = marks.at("ShortServiceLinePlayer").at("point");
        const int cx =
            static_cast<int>((back[0].get<float>() + serviceLine[0].get<float>()) / 2) - 60;
        const int cy = static_cast<int>((back[1].get<float>() + serviceLine[1].get<float>()) / 2);
        EXPECT_GT(picture.count(cx, cy, 10, greenCourt), 300)
            << "no court green around " << cx << "," << cy;

        // Both strikers stand where the scene has them: above each one's centre (the hips)
        // the picture is the figure, not the court behind it, whatever the uniform. Without
        // them these boxes are about 10% (player) and 35% (opponent: the net and the floor
        // show behind) other than court green.
        const struct {
            const char* name;
            int share;  // more than all / share of the box is the figure
        } strikers[] = {{"Player", 5}, {"Opponent", 2}};
        for (const auto& [name, share] : strikers) {
            SCOPED_TRACE(name);
            const auto at = marks.at(name).at("point");
            const float depth = at[2].get<float>();
            ASSERT_GT(depth, 0.0f);
            // A box 0.8 m wide (the figure stands a little to the side of the striker's
            // centre) and 0.45 m tall over the hips, in pixels at this distance.
            const float focal = 720.0f * 0.5f / std::tan(25.0f * 3.14159265f / 180.0f);
            const int halfWidth = std::max(3, static_cast<int>(0.4f * focal / depth));
            const int height = std::max(4, static_cast<int>(0.45f * focal / depth));
            const int x = static_cast<int>(at[0].get<float>()),
                      y = static_cast<int>(at[1].get<float>());
            int figure = 0, all = 0;
            for (int yy = y - height; yy < y; ++yy)
                for (int xx = x - halfWidth; xx <= x + halfWidth; ++xx, ++all)
                    figure += !greenCourt(picture.at(xx, yy));
            EXPECT_GT(figure, all / share) << "at " << x << "," << y;
        }

        // The player's score: a dark panel with white figures where the layout puts it.
        const auto board = marks.at("playerScoreBox").at("rect");
        const int bx = board[0].get<int>(), by = board[1].get<int>(), bw = board[2].get<int>(),
                  bh = board[3].get<int>();
        int dark = 0, white = 0;
        for (int y = by + 2; y < by + bh - 2; ++y)
            for (int x = bx + 2; x < bx + bw - 2; ++x) {
                const Pixel p = picture.at(x, y);
                dark += p.luma() < 70;
                white += p.r > 200 && p.g > 200 && p.b > 200;
            }
        const int area = (bw - 4) * (bh - 4);
        EXPECT_GT(dark, area / 2);
        EXPECT_GT(white, area / 100);
    }

    // Just after the serve the shuttle flies with its trail in the player's colour (light
    // blue) behind it.
    const Picture serve(shot);
    const nlohmann::json marks = nlohmann::json::parse(readFile(shot + ".json"));
    const auto ball = marks.at("Ball").at("point");
    ASSERT_GT(ball[2].get<float>(), 0.0f) << "the shuttle is behind the camera";
    const int trail = serve.count(
        static_cast<int>(ball[0].get<float>()), static_cast<int>(ball[1].get<float>()), 120,
        [](Pixel p) { return p.b > 170 && p.g > 120 && p.r < 170 && p.b > p.r + 60; });
    EXPECT_GT(trail, 12) << "no trail pixels near the shuttle";
}

TEST_F(DesktopProgram, SendsTheHitSoundToTheSoundDevice) {
    // openal-soft's wave driver records what is played into a WAV file.
    const std::string wav = dir_.file("sound.wav");
    writeFile(dir_.file("alsoft.conf"),
              "[general]\ndrivers=wave\nsample-type=int16\n[wave]\nfile=" + wav + "\n");
    const RunResult r = run("--script '" + kRally + "' --fast --quiet --width 320 --height 180",
                            "ALSOFT_CONF='" + dir_.file("alsoft.conf") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string bytes = readFile(wav);
    ASSERT_GT(bytes.size(), 44u + 1000u) << "nothing was recorded";
    // openal-soft writes 16-bit or float samples after a 44-byte (or longer) header: any
    // clearly loud stretch means the serve's hit or the cheer was heard.
    long loud = 0;
    for (std::size_t i = 64; i + 1 < bytes.size(); i += 2) {
        const auto s = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
        loud += std::abs(static_cast<int>(s)) > 2000;
    }
    EXPECT_GT(loud, 200) << "the recording is silent";
}

TEST_F(DesktopProgram, SaysHowToPlayWithoutADisplay) {
    const RunResult r = run("--quit-after 1", "ALSOFT_DRIVERS=null", false);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("velmora-headless autoplay"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("browser"), std::string::npos) << r.err;
}

// The command line: a bad one exits 2 naming the fault, before any window opens.
TEST_F(DesktopProgram, RefusesABadCommandLine) {
    const struct {
        const char* args;
        const char* message;  // in stderr after "velmora: "
    } cases[] = {
        // A missing value.
        {"--width", "--width: 1 required W missing"},
        {"--hidden --script", "--script: 1 required FILE missing"},
        {"--mark", "--mark: 1 required NAME missing"},
        // Bad values.
        {"--width x", "--width: needs a number from 64 to 16384, not 'x'"},
        {"--width 63", "--width: needs a number from 64 to 16384, not '63'"},
        {"--height 16385", "--height: needs a number from 64 to 16384"},
        {"--samples 0", "--samples: needs a number from 1 to 16, not '0'"},
        {"--resolution-scale 0.2", "--resolution-scale: needs a number from 0.25 to 1"},
        {"--quit-after -1", "--quit-after: needs a number from 0 to 1000000"},
        {"--seed 1000000001", "--seed: needs a number from 0 to 1000000000"},
        {"--memory-mb 0", "--memory-mb: needs a number from 1 to 1048576"},
        {"--screenshot-at 12", "--screenshot-at: needs FRAME:FILE with a frame number from 1"},
        {"--screenshot-at 0:a.png", "--screenshot-at: needs FRAME:FILE"},
        {"--screenshot-at 2:a.png --screenshot-at x:b.png",
         "--screenshot-at: needs FRAME:FILE with a frame number from 1, not 'x:b.png'"},
        // Unknown options and stray words.
        {"--frobnicate", "unknown option or argument: --frobnicate"},
        {"--mark Ball Player", "unknown option or argument: Player"},
        {"play now", "unknown options or arguments: play now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Without a display and with the faulty word last (run() would add --prefs PATH).
        const std::string err = dir_.file("err.txt");
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") +
                                    VELMORA_DESKTOP_BIN + "' " + c.args + " >/dev/null 2>'" + err +
                                    "'";
        const int status = std::system(command.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = readFile(err);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(std::string("velmora: ") + c.message), std::string::npos) << r.err;
    }
}

TEST_F(DesktopProgram, HelpListsEveryOption) {
    for (const char* args : {"--help", "-h"}) {
        SCOPED_TRACE(args);
        const RunResult r = run(args, "ALSOFT_DRIVERS=null", false);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        for (const char* option : {"--script FILE",
                                   "--screenshot OUT.png",
                                   "--screenshot-at N:OUT.png",
                                   "--mark NAME",
                                   "--fast",
                                   "--stats",
                                   "--quit-after SECONDS",
                                   "--width W",
                                   "--height H",
                                   "--fullscreen",
                                   "--hidden",
                                   "--no-sound",
                                   "--quiet",
                                   "--seed N",
                                   "--memory-mb N",
                                   "--prefs PATH",
                                   "--samples N",
                                   "--resolution-scale F",
                                   "--no-shadows",
                                   "--frame-log FILE",
                                   "Keys:"})
            EXPECT_NE(r.out.find(option), std::string::npos) << option << "\n" << r.out;
    }
}

// The options reach the program: the window's size, samples and shadows show in --stats,
// the script sees the device memory, every --screenshot-at and --mark is kept.
TEST_F(DesktopProgram, TakesEveryOptionOfAScriptRun) {
    writeFile(dir_.file("check.vms"), "frames 3\nexpect device.memoryMB 600\nexpect frame 3\n");
    const RunResult r =
        run("--script check.vms --hidden --fast --quiet --no-sound --width 320 --height 200"
            " --seed 3 --memory-mb 600 --samples 2 --resolution-scale 0.5 --no-shadows"
            " --screenshot last.png --screenshot-at 2:two.png --screenshot-at 3:three.png"
            " --mark Ball --mark Player --stats");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("window 320x200 samples 2 shadows off"), std::string::npos) << r.out;
    for (const char* shot : {"last.png", "two.png", "three.png"}) {
        SCOPED_TRACE(shot);
        const Picture picture(dir_.file(shot));
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width(), 320);
        EXPECT_EQ(picture.height(), 200);
        const nlohmann::json marks =
            nlohmann::json::parse(readFile(dir_.file(std::string(shot) + ".json")));
        EXPECT_TRUE(marks.contains("Ball") && marks.contains("Player")) << marks.dump();
    }
}

// The frame log: a line for every frame --stats counts, numbered from 1, its time the sum
// of its parts, no program linked in the match's frames (they are at start), and the costly
// work named on the frame that did it: the first frame loads the first scene, builds its geometry
// and draws the shadow map; the start-up scene the script loads comes in on the frame after, under
// its own name.
TEST_F(DesktopProgram, LogsEveryFrameAndWhatItDid) {
    writeFile(dir_.file("scenes.vms"), "frames 3\nload Startup\nframes 3\n");
    const RunResult r =
        run("--script scenes.vms --hidden --fast --quiet --no-sound --width 320"
            " --height 200 --stats --frame-log frames.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto at = r.out.find("velmora stats: frames ");
    ASSERT_NE(at, std::string::npos) << r.out;
    const long frames = std::stol(r.out.substr(at + std::string("velmora stats: frames ").size()));

    std::vector<std::string> lines;
    const std::string log = readFile(dir_.file("frames.txt"));
    for (std::size_t from = 0; from < log.size();) {
        const std::size_t end = log.find('\n', from);
        const std::string line = log.substr(from, end - from);
        if (!line.empty() && line[0] != '#') lines.push_back(line);
        from = end == std::string::npos ? log.size() : end + 1;
    }
    ASSERT_EQ(static_cast<long>(lines.size()), frames) << log;
    std::vector<std::string> scenes;
    std::vector<long> loadFrames;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        long number = 0;
        double total = 0, step = 0, draw = 0, finish = 0, cpu = 0;
        ASSERT_EQ(
            std::sscanf(lines[i].c_str(), "frame %ld ms %lf step %lf draw %lf finish %lf cpu %lf",
                        &number, &total, &step, &draw, &finish, &cpu),
            6);
        EXPECT_EQ(number, static_cast<long>(i) + 1);
        EXPECT_NEAR(total, step + draw + finish, 0.02);
        EXPECT_GE(cpu, 0.0);
        // The programs the match's sunlit scene needs are linked at start, not in its frames.
        if (i < 3) {
            EXPECT_EQ(lines[i].find("linked"), std::string::npos);
        }
        const auto loaded = lines[i].find("scene ");
        if (loaded != std::string::npos) {
            const auto nameEnd = lines[i].find(" loaded", loaded);
            ASSERT_NE(nameEnd, std::string::npos);
            scenes.push_back(lines[i].substr(loaded + 6, nameEnd - loaded - 6));
            loadFrames.push_back(number);
        }
    }
    ASSERT_EQ(scenes.size(), 2u) << log;
    EXPECT_NE(scenes[0], scenes[1]);
    EXPECT_EQ(loadFrames[0], 1);
    EXPECT_EQ(loadFrames[1], 4);
    EXPECT_EQ(scenes[1], "Startup");
    for (const char* first : {"shadow map drawn", "rebuilt", "atlas"})
        EXPECT_NE(lines[0].find(first), std::string::npos) << first << ": " << lines[0];
}

// The static shadow map is drawn again only when what it holds changes: rows of spectators
// that start their lively spells (two at once, one 2.4 s in) cast no shadows and change
// nothing in it; the hall moved by a script does.
TEST_F(DesktopProgram, DrawsTheShadowMapAgainOnlyWhenACasterMoves) {
    writeFile(dir_.file("move.vms"), "wait 2.6\nplace Court 0 0.05 0\nframes 2\n");
    const RunResult r =
        run("--script move.vms --hidden --fast --quiet --no-sound --width 320"
            " --height 200 --frame-log frames.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = readFile(dir_.file("frames.txt"));
    const auto moved = log.find("\nframe 157 ");
    ASSERT_NE(moved, std::string::npos) << log;
    std::vector<long> redrawn;
    for (std::size_t at = log.find("shadow map drawn"); at != std::string::npos;
         at = log.find("shadow map drawn", at + 1)) {
        const auto line = log.rfind("\nframe ", at);
        redrawn.push_back(line == std::string::npos ? 1 : std::stol(log.substr(line + 7)));
    }
    EXPECT_EQ(redrawn, (std::vector<long>{1, 157})) << log.substr(moved);
}

TEST_F(DesktopProgram, RefusesAFrameLogItCannotWrite) {
    const RunResult r = run("--quit-after 0.1 --hidden --quiet --no-sound --frame-log " +
                            quoted(dir_.file("missing/folder/frames.txt")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("velmora: cannot write the frame log"), std::string::npos) << r.err;
}

TEST_F(DesktopProgram, PlaysUntilQuitAfter) {
    const RunResult r = run("--quit-after 0.3 --hidden --quiet --stats");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("velmora stats: frames "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("window 1280x720 samples"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("shadows on"), std::string::npos) << r.out;
}

}  // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
