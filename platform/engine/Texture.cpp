#include "engine/Texture.h"

#include "engine/Director.h"
#include "engine/Error.h"
#include "engine/Resources.h"
#include "engine/detail/Atlas.h"
#include "engine/detail/TextureImpl.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace engine {

namespace {

bool& windowOpen() {
    static bool open = false;
    return open;
}

void freeSurfaces(std::vector<SDL_Surface*>& surfaces) {
    for (SDL_Surface* surface : surfaces)
        SDL_FreeSurface(surface);
    surfaces.clear();
}

} // namespace

Texture::Impl::~Impl() {
    for (const Upload& upload : uploads) {
        if (upload.placed.shared) {
            if (auto atlas = upload.atlas.lock())
                atlas->release(upload.placed);
        } else if (detail::rendererAlive(upload.rendererId)) {
            SDL_DestroyTexture(upload.placed.texture);
        }
    }
    freeSurfaces(halves);
    if (surface)
        SDL_FreeSurface(surface);
}

Texture::Texture(std::unique_ptr<Impl> impl) : data(std::move(impl)) {}

Texture::~Texture() = default;

int Texture::getWidth() const {
    return data->width;
}

int Texture::getHeight() const {
    return data->height;
}

const std::string& Texture::getName() const {
    return data->name;
}

TexturePtr Texture::fromRgba(int width, int height, std::vector<std::uint8_t> pixels, std::string name) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("Texture::fromRgba: " + std::to_string(width) + "x" + std::to_string(height) +
                                    " does not match " + std::to_string(pixels.size()) + " bytes");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        throw std::runtime_error(std::string("Texture::fromRgba: ") + SDL_GetError());
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    pixels.data() + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    return detail::textureFromSurface(surface, std::move(name));
}

namespace {

// Half the size, each pixel the average of four, weighted by their alpha so that clear pixels do not darken edges.
SDL_Surface* halve(const SDL_Surface* from) {
    int w = (from->w + 1) / 2, h = (from->h + 1) / 2; // an odd last column or row is averaged with itself
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!to)
        return nullptr;
    const auto* pixels = static_cast<const std::uint8_t*>(from->pixels);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* rows[2] = {pixels + 2 * y * from->pitch,
                                       pixels + std::min(2 * y + 1, from->h - 1) * from->pitch};
        auto* row = static_cast<std::uint8_t*>(to->pixels) + y * to->pitch;
        for (int x = 0; x < w; ++x) {
            const int columns[2] = {2 * x * 4, std::min(2 * x + 1, from->w - 1) * 4};
            unsigned sum[4] = {0, 0, 0, 0};
            for (const std::uint8_t* source : rows)
                for (int column : columns) {
                    const std::uint8_t* p = source + column;
                    sum[0] += p[0] * p[3];
                    sum[1] += p[1] * p[3];
                    sum[2] += p[2] * p[3];
                    sum[3] += p[3];
                }
            std::uint8_t* q = row + x * 4;
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
            q[3] = static_cast<std::uint8_t>((sum[3] + 2) / 4);
        }
    }
    return to;
}

// How many times a picture can be halved before a side would fall below one pixel.
int levelsOf(int width, int height) {
    int levels = 0;
    for (int w = width, h = height; w >= 2 && h >= 2; w /= 2, h /= 2)
        ++levels;
    return levels;
}

// Halves the picture (or its last half) until `halves` reaches `level` levels; fewer when memory runs out.
void halveDownTo(const SDL_Surface* picture, std::vector<SDL_Surface*>& halves, int level) {
    while (static_cast<int>(halves.size()) < level) {
        SDL_Surface* half = halve(halves.empty() ? picture : halves.back());
        if (!half)
            break;
        halves.push_back(half);
    }
}

bool isOpaque(const SDL_Surface* rgba) {
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255)
                return false;
    }
    return true;
}

// A picture file's pixels as RGBA; safe on any thread once the picture library has started.
SDL_Surface* readPixels(const std::string& path, const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        throw ResourceError(path, std::string("is not a picture that can be read: ") + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        throw ResourceError(path, std::string("cannot be converted: ") + SDL_GetError());
    return rgba;
}

void paintAgain(Texture::Impl& texture) {
    if (texture.surface || !texture.repaint)
        return;
    texture.surface = texture.repaint();
    if (!texture.surface)
        throw ResourceError(texture.name, std::string("cannot be painted again: ") + SDL_GetError());
}

void releasePixels(Texture::Impl& texture) {
    freeSurfaces(texture.halves);
    SDL_FreeSurface(texture.surface);
    texture.surface = nullptr;
}

// A half is made from the last one kept; the whole picture is painted again only when it is wanted itself, or when
// no half is kept.
SDL_Surface* levelSurface(Texture::Impl& texture, int level) {
    if (texture.halves.empty())
        paintAgain(texture);
    halveDownTo(texture.surface, texture.halves, level);
    level = std::min(level, static_cast<int>(texture.halves.size()));
    if (level == 0)
        paintAgain(texture);
    return level == 0 ? texture.surface : texture.halves[static_cast<std::size_t>(level - 1)];
}

} // namespace

namespace detail {

TexturePtr textureFromSurface(SDL_Surface* rgba, std::string name, std::function<SDL_Surface*()> repaint) {
    auto impl = std::make_unique<Texture::Impl>();
    impl->surface = rgba;
    impl->width = rgba->w;
    impl->height = rgba->h;
    impl->name = std::move(name);
    impl->repaint = std::move(repaint);
    return TexturePtr(new Texture(std::move(impl)));
}

namespace {
std::uint64_t uploadsMade = 0;
} // namespace

std::uint64_t uploadCount() {
    return uploadsMade;
}

int levelForScale(int width, int height, float scale) {
    int level = 0;
    while (level < levelsOf(width, height) && scale * static_cast<float>(1 << (level + 1)) <= 1.1f)
        ++level;
    return level;
}

Placement uploadFor(Texture::Impl& texture, SDL_Renderer* renderer, std::uint64_t rendererId, int level,
                    UploadKeeper keeper, const std::shared_ptr<Atlas>& atlas) {
    for (const auto& upload : texture.uploads)
        if (upload.rendererId == rendererId && upload.level == level)
            return upload.placed;
    SDL_Surface* pixels = levelSurface(texture, level);
    Texture::Impl::Upload made{rendererId, level, {}, {}};
    if (std::optional<Placement> shared = atlas ? atlas->add(pixels) : std::nullopt) {
        made.placed = *shared;
        made.atlas = atlas;
    } else {
        SDL_Texture* own = SDL_CreateTextureFromSurface(renderer, pixels);
        if (!own)
            throw ResourceError(texture.name, std::string("cannot be uploaded: ") + SDL_GetError());
        // Smooth when scaled down.
        SDL_SetTextureScaleMode(own, SDL_ScaleModeLinear);
        made.placed = {own, 0, 0, pixels->w, pixels->h, pixels->w, pixels->h, false};
    }
    std::erase_if(texture.uploads, [](const auto& u) { return !rendererAlive(u.rendererId); });
    texture.uploads.push_back(made);
    ++uploadsMade;
    if (keeper == UploadKeeper::Window && texture.repaint)
        releasePixels(texture);
    return made.placed;
}

void noteWindowOpen() {
    windowOpen() = true;
}

void startImageLibrary() {
    static bool started = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)started;
}

void startFontLibrary() {
    static bool started = [] {
        if (TTF_Init() != 0)
            throw std::runtime_error(std::string("the font library cannot start: ") + TTF_GetError());
        return true;
    }();
    (void)started;
}

} // namespace detail

namespace {

// A picture file's pixels, with the halves the window will draw it from. A picture that the window draws from a
// half keeps only its halves until the whole is wanted: it is read again then.
struct Decoded {
    SDL_Surface* picture = nullptr;
    std::vector<SDL_Surface*> halves;
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::string error; // the ResourceError's reason when the file could not be read

    void read(const std::string& path, const std::string& file, float scale) {
        picture = readPixels(path, file);
        width = picture->w;
        height = picture->h;
        opaque = isOpaque(picture);
        halveDownTo(picture, halves, detail::levelForScale(width, height, scale));
        if (!halves.empty()) {
            SDL_FreeSurface(picture);
            picture = nullptr;
        }
    }

    void free() {
        freeSurfaces(halves);
        if (picture)
            SDL_FreeSurface(picture);
        picture = nullptr;
    }
};

// Worker threads that read pictures asked for ahead of their first use, in the order asked. The threads start with
// the first request and end with the program.
class AheadDecoder {
public:
    static AheadDecoder& instance() {
        static AheadDecoder decoder;
        return decoder;
    }

    ~AheadDecoder() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        workAvailable.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        for (auto& [path, job] : jobs)
            job.result.free();
    }

    // `scale` is how the window reduces a picture drawn at its own size.
    void request(const std::string& path, std::string file, float scale) {
        std::lock_guard lock(mutex);
        if (jobs.count(path))
            return;
        jobs.emplace(path, Job{std::move(file), scale, State::Queued, {}});
        queue.push_back(path);
        if (workers.empty())
            startWorkers();
        workAvailable.notify_one();
    }

    // What was read for the path, waiting while a worker is at it. Nothing when it was not asked for, or when no
    // worker has started on it: then it is withdrawn and read by the caller, sooner than it would come.
    std::optional<Decoded> take(const std::string& path) {
        std::unique_lock lock(mutex);
        auto found = jobs.find(path);
        if (found == jobs.end())
            return std::nullopt;
        if (found->second.state == State::Queued) {
            jobs.erase(found);
            return std::nullopt;
        }
        jobDone.wait(lock, [&] { return found->second.state == State::Done; });
        Decoded result = found->second.result;
        jobs.erase(found);
        return result;
    }

private:
    // A few threads, leaving a core to the main thread.
    static constexpr unsigned kMostWorkers = 4;
    enum class State { Queued, Running, Done };
    struct Job {
        std::string file;
        float scale;
        State state = State::Queued;
        Decoded result;
    };

    AheadDecoder() = default;

    void startWorkers() {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostWorkers);
        for (unsigned index = 0; index < count; ++index)
            workers.emplace_back([this] { work(); });
    }

    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            workAvailable.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping)
                return;
            const std::string path = std::move(queue.front());
            queue.pop_front();
            auto found = jobs.find(path);
            // Withdrawn, or asked for again after it was taken and already on its way.
            if (found == jobs.end() || found->second.state != State::Queued)
                continue;
            found->second.state = State::Running;
            const std::string file = found->second.file;
            const float scale = found->second.scale;
            lock.unlock();
            Decoded result = decode(path, file, scale);
            lock.lock();
            // Jobs are erased only when they are done or still queued, so this one is still there.
            Job& job = jobs.at(path);
            job.result = result;
            job.state = State::Done;
            jobDone.notify_all();
        }
    }

    static Decoded decode(const std::string& path, const std::string& file, float scale) {
        Decoded result;
        try {
            result.read(path, file, scale);
        } catch (const ResourceError& error) {
            // Said without the file's name, which the main thread puts in front again.
            result.error = std::string(error.what()).substr(path.size() + 2);
        }
        return result;
    }

    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable jobDone;
    std::deque<std::string> queue;
    std::map<std::string, Job> jobs;
    std::vector<std::thread> workers;
    bool stopping = false;
};

std::map<std::string, TexturePtr>& cache() {
    static std::map<std::string, TexturePtr> pictures;
    return pictures;
}

// How the window reduces a picture drawn at its own size: its pixels over the design units they show. Without a
// window nothing is drawn but the odd shot, so pictures are kept whole.
float windowScale() {
    const Director& director = Director::instance();
    const Size visible = director.getVisibleSize();
    return windowOpen() && visible.width > 0.f ? director.getViewport().size.width / visible.width : 1.f;
}

TexturePtr pictureFrom(const std::string& path, const Decoded& decoded) {
    if (!decoded.error.empty())
        throw ResourceError(path, decoded.error);
    auto picture = std::make_unique<Texture::Impl>();
    picture->surface = decoded.picture;
    picture->halves = decoded.halves;
    picture->width = decoded.width;
    picture->height = decoded.height;
    picture->opaque = decoded.opaque;
    picture->name = path;
    picture->repaint = [path] {
        detail::startImageLibrary();
        return readPixels(path, Resources::resolve(path));
    };
    return std::make_shared<Texture>(std::move(picture));
}

TexturePtr loadPicture(const std::string& path) {
    detail::startImageLibrary();
    if (std::optional<Decoded> decoded = AheadDecoder::instance().take(path))
        return pictureFrom(path, *decoded);
    Decoded read;
    read.read(path, Resources::resolve(path), windowScale());
    return pictureFrom(path, read);
}

} // namespace

TexturePtr TextureCache::get(const std::string& path) {
    auto& pictures = cache();
    if (auto it = pictures.find(path); it != pictures.end())
        return it->second;
    TexturePtr texture = loadPicture(path);
    pictures.emplace(path, texture);
    return texture;
}

void TextureCache::decodeAhead(const std::vector<std::string>& paths) {
    detail::startImageLibrary();
    const float scale = windowScale();
    for (const std::string& path : paths) {
        if (contains(path) || !Resources::exists(path))
            continue;
        AheadDecoder::instance().request(path, Resources::resolve(path), scale);
    }
}

bool TextureCache::contains(const std::string& path) {
    return cache().count(path) > 0;
}

void TextureCache::purgeUnused() {
    std::erase_if(cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace engine
