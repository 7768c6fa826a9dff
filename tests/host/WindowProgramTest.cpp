// Starts the real gloptrix program: without a display it says so, and with one it runs until told to end.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class WindowProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gloptrix-window-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string errors() const {
        std::ifstream stream(folder / "err.txt");
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    std::string command(const std::string& environment) const {
        return fmt::format("{} {}/gloptrix --home {} --size 270x480 2>{}", environment, GLOPTRIX_BUILD_DIR,
                           (folder / "home").string(), (folder / "err.txt").string());
    }

    fs::path folder;
};

TEST_F(WindowProgram, WithoutADisplayItSaysSoInOneLine) {
    const int raw = std::system(command("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER").c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(errors(), "gloptrix: no display: set DISPLAY or WAYLAND_DISPLAY\n");
}

// SIGINT at the keyboard, SIGTERM from the system, SIGHUP when the terminal that started the game is closed: each
// closes the game as closing its window does.
TEST_F(WindowProgram, AnEndSignalClosesTheWindowAndTheGame) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display to open the window on";
    for (const int ending : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(ending));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The display's graphics driver keeps allocations that a leak checker cannot name or free, so a sanitized
            // build checks this program for every fault but leaks.
            execl("/bin/sh", "sh", "-c", ("exec " + command("env ASAN_OPTIONS=detect_leaks=0")).c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        sleep(2); // long enough for the window to open and the game to run its first frames
        kill(child, ending);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << errors();
        EXPECT_EQ(WEXITSTATUS(status), 0) << errors();
        EXPECT_TRUE(fs::exists(folder / "home" / "device")) << "the game ran in its home";
    }
}

} // namespace
