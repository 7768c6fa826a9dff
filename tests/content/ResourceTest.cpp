// Everything under res/ loads the way the game loads it: pictures through the image decoder, effects and tunes
// through the mixer, particle files and layouts through the engine's own readers, and the fonts that the build places
// beside them. The numbered families are whole and keep the sizes they are placed at, and no folder holds the same
// picture twice under two names.
#include "engine/LayoutLoader.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& sourceResources() {
    static const fs::path folder = fs::path(GLOPTRIX_SOURCE_DIR) / "res";
    return folder;
}

/// The resource paths ("5.Code/Gold/0.png") of the repository's res/ that end in `extension`, in order.
std::vector<std::string> resourcesEndingIn(std::string_view extension) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(sourceResources()))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            found.push_back(entry.path().lexically_relative(sourceResources()).generic_string());
    std::sort(found.begin(), found.end());
    return found;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// A picture decoded to 32-bit RGBA, or null with the decoder's complaint added as a failure.
Surface decode(const std::string& resource) {
    const std::string file = (sourceResources() / resource).string();
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        ADD_FAILURE() << resource << ": " << IMG_GetError();
        return nullptr;
    }
    Surface converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted)
        ADD_FAILURE() << resource << ": " << SDL_GetError();
    return converted;
}

/// The pixels row by row without the padding at the end of each row, with the size in front, so that two pictures
/// compare equal exactly when they show the same image.
std::string pixelsOf(const SDL_Surface& surface) {
    const auto rowBytes = static_cast<std::size_t>(surface.w) * 4;
    std::string pixels = fmt::format("{}x{}:", surface.w, surface.h);
    const auto* rows = static_cast<const char*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y)
        pixels.append(rows + static_cast<std::ptrdiff_t>(y) * surface.pitch, rowBytes);
    return pixels;
}

class GamePictures : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError(); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(GamePictures, AllDecode) {
    const auto pictures = resourcesEndingIn(".png");
    ASSERT_FALSE(pictures.empty()) << "no pictures under " << sourceResources();
    for (const std::string& picture : pictures) {
        if (const Surface surface = decode(picture)) {
            EXPECT_TRUE(surface->w > 0 && surface->h > 0) << picture << " is empty";
        }
    }
}

// The game asks for these by number, so a gap shows only when that number comes up in play.
TEST_F(GamePictures, NumberedFamiliesAreWhole) {
    struct Family {
        const char* pattern;
        int first;
        int last;
    };
    constexpr Family kFamilies[] = {
        {"5.Code/Object/{}.png", 0, 27},     {"5.Code/Gold/{}.png", 0, 149},
        {"5.Code/Artifact/{}.png", 0, 49},   {"5.Code/Artifact/bg_{}.png", 0, 4},
        {"5.Code/Develop/img_{}.png", 0, 9}, {"5.Code/Skill/S_skill_{}.png", 0, 2},
        {"5.Code/Skill/boost_{}.png", 0, 3}, {"5.Code/Skill/boost_off_{}.png", 0, 3},
        {"5.Code/Quest/d_{}.png", 0, 5},     {"5.Code/Quest/m_{}.png", 0, 24},
        {"5.Code/Shop/jewel_{}.png", 0, 5},  {"5.Code/Shop/package_{}.png", 0, 2},
        {"5.Code/Bonus/bonus_{}.png", 1, 3}, {"4.UI/Bottom/tab_{}.png", 0, 5},
        {"1.Layer/Gold/cloud_{}.png", 0, 2},
    };
    for (const Family& family : kFamilies)
        for (int number = family.first; number <= family.last; ++number) {
            const std::string picture = fmt::format(fmt::runtime(family.pattern), number);
            EXPECT_TRUE(fs::is_regular_file(sourceResources() / picture)) << picture << " is missing";
        }
}

// Layouts and code place these pictures by their size (a Zorby's feet on the shelf, a coin in the bell's waist, a
// lock in a bottle's belly), so a picture redrawn at another size would sit wrong. The longest matching prefix
// decides.
TEST_F(GamePictures, FamiliesKeepTheSizeTheyArePlacedAt) {
    struct Size {
        std::string_view prefix;
        int width;
        int height;
    };
    constexpr Size kSizes[] = {
        {"5.Code/Object/", 180, 118},      {"5.Code/Gold/", 160, 160},    {"5.Code/Artifact/", 140, 140},
        {"5.Code/Artifact/bg_", 180, 180}, {"5.Code/Develop/", 160, 160}, {"5.Code/Skill/", 160, 160},
        {"5.Code/Quest/", 160, 160},       {"5.Code/Shop/", 160, 160},    {"5.Code/Shop/package_", 280, 280},
        {"5.Code/Bonus/", 160, 160},       {"4.UI/Icon/", 96, 96},        {"4.UI/Icon/alarm", 48, 48},
        {"4.UI/Bottom/", 120, 120},        {"4.UI/bell", 180, 180},       {"4.UI/hand", 140, 160},
        {"0.Node/Bottle/", 220, 260},      {"7.Particle/", 64, 64},       {"2.Scene/Game/lab", 1080, 700},
        {"2.Scene/Game/shelf", 1080, 240},
    };
    for (const std::string& picture : resourcesEndingIn(".png")) {
        const Size* size = nullptr;
        for (const Size& candidate : kSizes)
            if (picture.starts_with(candidate.prefix) && (!size || candidate.prefix.size() > size->prefix.size()))
                size = &candidate;
        if (!size)
            continue;
        if (const Surface surface = decode(picture)) {
            EXPECT_TRUE(surface->w == size->width && surface->h == size->height)
                << picture << " is " << surface->w << " x " << surface->h << ", not " << size->width << " x "
                << size->height;
        }
    }
}

// Where two names are meant to show one picture, the second name is listed here with the first.
TEST_F(GamePictures, NoFolderHoldsOnePictureTwice) {
    // The bottom bar's tabs are the dark neon boxes, closed and open, under the names the bar's layout uses.
    const std::set<std::set<std::string>> kAliases = {
        {"3.Box/neon_black.png", "3.Box/tab_bottom.png"},
        {"3.Box/neon_blackT.png", "3.Box/tab_bottom_on.png"},
    };
    std::map<std::string, std::vector<std::string>> picturesByFolder;
    for (const std::string& picture : resourcesEndingIn(".png"))
        picturesByFolder[fs::path(picture).parent_path().string()].push_back(picture);
    for (const auto& [folder, pictures] : picturesByFolder) {
        std::map<std::string, std::set<std::string>> namesByImage;
        for (const std::string& picture : pictures)
            if (const Surface surface = decode(picture))
                namesByImage[pixelsOf(*surface)].insert(picture);
        for (const auto& [pixels, names] : namesByImage)
            if (names.size() > 1 && !kAliases.contains(names))
                ADD_FAILURE() << folder << " shows one image as " << fmt::format("{}", fmt::join(names, ", "));
    }
}

TEST(GameSounds, AllDecode) {
    // Decoding needs an open mixer, which SDL's dummy driver gives without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();

    auto sounds = resourcesEndingIn(".wav");
    const auto tunes = resourcesEndingIn(".mp3");
    ASSERT_FALSE(sounds.empty() || tunes.empty()) << "no effects or no tunes under " << sourceResources();
    for (const std::string& tune : tunes) {
        // The game streams tunes; that only reads the start, so each is decoded whole below as well.
        const std::string file = (sourceResources() / tune).string();
        if (Mix_Music* music = Mix_LoadMUS(file.c_str()))
            Mix_FreeMusic(music);
        else
            ADD_FAILURE() << tune << ": " << Mix_GetError();
    }
    sounds.insert(sounds.end(), tunes.begin(), tunes.end());
    for (const std::string& sound : sounds) {
        const std::string file = (sourceResources() / sound).string();
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            ADD_FAILURE() << sound << ": " << Mix_GetError();
            continue;
        }
        EXPECT_GT(chunk->alen, 0u) << sound << " holds no sound";
        Mix_FreeChunk(chunk);
    }

    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Particle files and layouts are read through the search path, as the game reads them, from the build's res/.
class GameParticlesAndLayouts : public testing::Test {
protected:
    static void SetUpTestSuite() { engine::Resources::addSearchPath("res"); }
};

TEST_F(GameParticlesAndLayouts, EveryParticleFileReads) {
    const auto particles = resourcesEndingIn(".plist");
    ASSERT_FALSE(particles.empty()) << "no particle files under " << sourceResources();
    for (const std::string& particle : particles) {
        try {
            const engine::ParticleConfig& config = engine::ParticleConfig::load(particle);
            EXPECT_GT(config.maxParticles, 0) << particle;
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST_F(GameParticlesAndLayouts, EveryLayoutBuilds) {
    const auto layouts = resourcesEndingIn(".csb");
    ASSERT_FALSE(layouts.empty()) << "no layouts under " << sourceResources();
    for (const std::string& layout : layouts) {
        try {
            EXPECT_NE(engine::LayoutLoader::load(layout), nullptr) << layout;
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

struct FontClose {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

TEST(GameFonts, OpenAndDrawText) {
    constexpr const char* kFonts[] = {"NanumSquareRegular.ttf", "NanumSquareBold.ttf", "Fallback.ttf"};
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const char* name : kFonts) {
        const std::string file = std::string(GLOPTRIX_BUILD_DIR) + "/res/6.Font/" + name;
        const std::unique_ptr<TTF_Font, FontClose> font(TTF_OpenFont(file.c_str(), 26));
        if (!font) {
            ADD_FAILURE() << file << ": " << TTF_GetError();
            continue;
        }
        const Surface line(TTF_RenderUTF8_Blended(font.get(), "Zorby 12", SDL_Color{255, 255, 255, 255}));
        EXPECT_TRUE(line && line->w > 0 && line->h > 0) << name << " draws nothing: " << TTF_GetError();
    }
    TTF_Quit();
}

// Everything in res/ is something the game reads: a stray working file would ship with it unseen.
TEST(ResourceFolder, HoldsOnlyWhatTheGameReads) {
    const std::set<std::string> kKinds = {".png", ".wav", ".mp3", ".plist", ".csb", ".json", ".xml"};
    for (const auto& entry : fs::recursive_directory_iterator(sourceResources()))
        if (entry.is_regular_file()) {
            EXPECT_TRUE(kKinds.contains(entry.path().extension().string()))
                << entry.path().lexically_relative(sourceResources()) << " is no kind of file the game reads";
        }
}

} // namespace
