/*
 * Reads particle settings from XML and runs the emitter they describe. Reader fills a
 * ParticleConfig, taking the root's attributes before its children because the mode decides which
 * children are allowed. A ParticleSystem works from its own copy: update ages and moves the living
 * particles, drops the dead, emits new ones into the room left and then measures the bounds, while
 * draw turns each particle into two triangles. The rates at which size, spin and colour change are
 * fixed at emission.
 */
#include "engine/ParticleSystem.h"

#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/detail/Xml.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <numbers>

namespace engine {
namespace {

using detail::AttributeReader;
using detail::XmlFile;
using Mode = ParticleConfig::Mode;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.f;

ParticleConfig::Color toColor(Color4B c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

// Each child element sets one group of values; each may appear once.
struct Reader {
    const XmlFile& file;
    ParticleConfig& config;
    std::vector<std::string> seen;

    // Writes only the attributes that are present, so an absent one keeps its ParticleConfig
    // default: a life element giving just a value of 2 keeps variance 0.
    void range(AttributeReader& a, const char* value, const char* variance, ParticleConfig::Range& out) {
        if (auto v = a.number(value))
            out.value = *v;
        if (auto v = a.number(variance))
            out.variance = *v;
    }

    // Without an end attribute kSameAsStart stays in place, which emit takes as no change over the
    // particle's life.
    void startEnd(AttributeReader& a, ParticleConfig::Range& start, ParticleConfig::Range& end) {
        range(a, "start", "startVariance", start);
        range(a, "end", "endVariance", end);
    }

    void color(AttributeReader& a, const char* name, ParticleConfig::Color& out) {
        if (auto c = a.color(name))
            out = toColor(*c);
    }

    void child(pugi::xml_node element) {
        const std::string name = element.name();
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            file.fail(element, fmt::format("<{}> is given twice", name));
        seen.push_back(name);
        AttributeReader a(file, element);
        const bool radialOnly = name == "radius" || name == "rotatePerSecond";
        const bool gravityOnly =
            name == "speed" || name == "gravity" || name == "radialAcceleration" || name == "tangentialAcceleration";
        // Relies on read having settled the mode before any child is visited.
        if ((radialOnly && config.mode != Mode::Radial) || (gravityOnly && config.mode != Mode::Gravity))
            a.fail(fmt::format("<{}> does not apply to mode=\"{}\"", name,
                               config.mode == Mode::Radial ? "radial" : "gravity"));

        if (name == "life")
            range(a, "value", "variance", config.life);
        else if (name == "position")
            config.positionVariance = a.pair("variance").value_or(Vec2{});
        else if (name == "angle")
            range(a, "value", "variance", config.angle);
        else if (name == "speed")
            range(a, "value", "variance", config.speed);
        else if (name == "gravity")
            config.gravity = a.pair("value").value_or(Vec2{});
        else if (name == "radialAcceleration")
            range(a, "value", "variance", config.radialAcceleration);
        else if (name == "tangentialAcceleration")
            range(a, "value", "variance", config.tangentialAcceleration);
        else if (name == "radius")
            startEnd(a, config.startRadius, config.endRadius);
        else if (name == "rotatePerSecond")
            range(a, "value", "variance", config.rotatePerSecond);
        else if (name == "size")
            startEnd(a, config.startSize, config.endSize);
        else if (name == "spin")
            startEnd(a, config.startSpin, config.endSpin);
        else if (name == "color") {
            color(a, "start", config.startColor);
            color(a, "startVariance", config.startColorVariance);
            color(a, "end", config.endColor);
            color(a, "endVariance", config.endColorVariance);
        } else
            a.fail(fmt::format("<{}> is not a particle setting", name));
        // Has to follow the reads above, since it rejects the attributes that none of them asked
        // for.
        a.rejectUnused();
    }

    void read(pugi::xml_node root) {
        if (std::string_view(root.name()) != "particles")
            file.fail(root, fmt::format("<{}> found where <particles> was expected", root.name()));
        AttributeReader a(file, root);
        const auto texture = a.text("texture");
        if (!texture)
            a.fail("<particles> needs a texture");
        config.texture = *texture;
        // The choice comes back as an index into the listed words, so 1 means additive here and
        // radial below.
        if (auto blend = a.choice("blend", {"normal", "additive"}))
            config.blend = *blend == 1 ? BlendMode::Additive : BlendMode::Normal;
        if (auto mode = a.choice("mode", {"gravity", "radial"}))
            config.mode = *mode == 1 ? Mode::Radial : Mode::Gravity;
        if (auto most = a.integer("maxParticles")) {
            if (*most < 1)
                a.failAttribute("maxParticles", "must be at least 1");
            config.maxParticles = *most;
        }
        // Any negative duration becomes exactly kForever, because update tests for it by equality:
        // -5 is stored as -1.
        if (auto duration = a.number("duration"))
            config.duration = *duration < 0.f ? ParticleConfig::kForever : *duration;
        if (auto rate = a.number("rate")) {
            if (*rate < 0.f)
                a.failAttribute("rate", "must not be negative");
            config.rate = *rate;
        }
        a.rejectUnused();
        for (const pugi::xml_node element : root.children())
            if (element.type() == pugi::node_element)
                child(element);
        if (!Resources::exists(config.texture))
            file.fail(root, fmt::format("the picture \"{}\" does not exist", config.texture));
    }
};

// Seeds differ from system to system but repeat from run to run.
std::uint64_t nextSeed() {
    static std::atomic<std::uint64_t> count{0};
    // Multiplying by an odd number modulo 2^64 gives each count a different seed. Which seed a
    // system gets depends on how many were created or cloned before it.
    return 0x9E3779B97F4A7C15ull * ++count;
}

} // namespace

// Fills a local config, so a failure part-way throws without handing out half-read settings.
ParticleConfig ParticleConfig::parse(const std::string& name, std::string text) {
    const auto file = XmlFile::parse(name, std::move(text));
    ParticleConfig config;
    Reader{*file, config, {}}.read(file->root());
    return config;
}

const ParticleConfig& ParticleConfig::load(const std::string& path) {
    static std::map<std::string, ParticleConfig, std::less<>> loaded;
    const auto found = loaded.find(path);
    if (found != loaded.end())
        return found->second;
    // Parsing finishes before anything is stored, so a file that fails is not remembered and is
    // read again on the next call. Map entries stay put as others are added, which keeps
    // references returned earlier valid.
    return loaded.emplace(path, parse(path, Resources::read(path))).first->second;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& path) {
    return create(ParticleConfig::load(path));
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config) {
    auto system = std::make_shared<ParticleSystem>(config);
    system->scheduleUpdate();
    return system;
}

// Copies the settings, so setBlendMode on one system leaves the cached ones alone. Room for
// maxParticles is taken up front and update never exceeds it, so emitting does not reallocate. A
// config filled in by hand must not make the count negative: the cast would turn it into a huge
// size.
ParticleSystem::ParticleSystem(const ParticleConfig& settings)
    : config(settings), texture(TextureCache::get(settings.texture)), random(nextSeed()) {
    particles.reserve(static_cast<std::size_t>(config.maxParticles));
}

NodePtr ParticleSystem::cloneSelf() const {
    // The copy constructor is protected and so out of make_shared's reach, hence the plain new.
    // The copy takes over the particles in flight and the elapsed time; the fresh seed gives its
    // later particles their own random choices.
    auto copy = std::shared_ptr<ParticleSystem>(new ParticleSystem(*this));
    copy->random.reseed(nextSeed());
    copy->scheduleUpdate();
    return copy;
}

// The random source is not reseeded, so the new run carries on its sequence instead of replaying
// the last one.
void ParticleSystem::resetSystem() {
    particles.clear();
    elapsed = 0.f;
    emitDebt = 0.f;
    active = true;
    bounds = {};
}

// Keeps elapsed as it is; only resetSystem makes the system active again.
void ParticleSystem::stopSystem() {
    active = false;
    emitDebt = 0.f;
}

// Spreads evenly around the value: 2 with variance 0.5 gives 1.5 to 2.5. A number is drawn even
// when the variance is 0.
float ParticleSystem::vary(const ParticleConfig::Range& range) {
    return range.value + range.variance * random.real(-1.f, 1.f);
}

// The order of the random draws is part of the result: moving one changes every particle that a
// given seed produces.
void ParticleSystem::emit() {
    Particle p{};
    p.lifeLeft = std::max(vary(config.life), 0.f);
    const Vec2 offset{config.positionVariance.x * random.real(-1.f, 1.f),
                      config.positionVariance.y * random.real(-1.f, 1.f)};
    // Only a divisor for the rates below, kept above zero. A particle whose life came out as 0
    // still has lifeLeft 0 and goes at the next update.
    const float life = std::max(p.lifeLeft, 1e-6f);

    const float startSize = std::max(vary(config.startSize), 0.f);
    // The marker is tested before any variance is applied, so an end left out ignores its
    // variance. From 32 to 8 over 2 seconds the size changes by -12 a second.
    const float endSize =
        config.endSize.value == ParticleConfig::kSameAsStart ? startSize : std::max(vary(config.endSize), 0.f);
    p.size = startSize;
    p.sizePerSecond = (endSize - startSize) / life;

    p.spin = vary(config.startSpin);
    const float endSpin = config.endSpin.value == ParticleConfig::kSameAsStart ? p.spin : vary(config.endSpin);
    p.spinPerSecond = (endSpin - p.spin) / life;

    // Both ends are clamped before the rate is taken, so the fade spans the whole life: alpha 1 to
    // 0 over 4 seconds is -0.25 a second.
    for (std::size_t i = 0; i < 4; ++i) {
        const float start =
            std::clamp(config.startColor[i] + config.startColorVariance[i] * random.real(-1.f, 1.f), 0.f, 1.f);
        const float end =
            std::clamp(config.endColor[i] + config.endColorVariance[i] * random.real(-1.f, 1.f), 0.f, 1.f);
        p.color[i] = start;
        p.colorPerSecond[i] = (end - start) / life;
    }

    // The angle is kept in radians from here on, while degreesPerSecond stays in degrees until
    // advance converts it.
    const float angle = vary(config.angle) * kRadiansPerDegree;
    if (config.mode == Mode::Gravity) {
        p.position = offset;
        const float speed = vary(config.speed);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAcceleration = vary(config.radialAcceleration);
        p.tangentialAcceleration = vary(config.tangentialAcceleration);
    } else {
        p.origin = offset;
        p.angle = angle;
        p.radius = std::max(vary(config.startRadius), 0.f);
        const float endRadius =
            config.endRadius.value == ParticleConfig::kSameAsStart ? p.radius : std::max(vary(config.endRadius), 0.f);
        p.radiusPerSecond = (endRadius - p.radius) / life;
        p.degreesPerSecond = vary(config.rotatePerSecond);
        // Needed at once, because update emits after advancing and the particle is drawn before
        // its first step.
        p.position = p.origin + Vec2{std::cos(angle) * p.radius, std::sin(angle) * p.radius};
    }
    particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config.mode == Mode::Gravity) {
        const float distance = p.position.length();
        // A particle exactly on the node's origin has no outward direction; dividing by zero would
        // make its position NaN for good.
        const Vec2 outwards = distance > 0.f ? p.position / distance : Vec2{};
        // Outwards turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 around{-outwards.y, outwards.x};
        const Vec2 acceleration = outwards * p.radialAcceleration + around * p.tangentialAcceleration + config.gravity;
        // Velocity changes first and the new one moves the particle: from rest, gravity -100 over
        // 0.1 seconds gives -10 and a move of -1.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * kRadiansPerDegree * dt;
        p.radius = std::max(p.radius + p.radiusPerSecond * dt, 0.f);
        p.position = p.origin + Vec2{std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
    }
    p.size = std::max(p.size + p.sizePerSecond * dt, 0.f);
    p.spin += p.spinPerSecond * dt;
    for (std::size_t i = 0; i < 4; ++i)
        p.color[i] = std::clamp(p.color[i] + p.colorPerSecond[i] * dt, 0.f, 1.f);
}

void ParticleSystem::update(float dt) {
    // A negative step would lengthen lives, and the clamp below needs an upper bound of at least
    // 0.
    if (dt < 0.f)
        dt = 0.f;
    for (Particle& p : particles) {
        p.lifeLeft -= dt;
        if (p.lifeLeft > 0.f)
            advance(p, dt);
    }
    // Comes before emitting, so that the dead free their places under maxParticles in the same
    // update.
    std::erase_if(particles, [](const Particle& p) { return p.lifeLeft <= 0.f; });

    // With duration 2, elapsed 1.9 and a step of 0.25, only 0.1 seconds of emitting count.
    if (active) {
        // Time past the end of the duration emits nothing.
        const float emitting =
            config.duration == ParticleConfig::kForever ? dt : std::clamp(config.duration - elapsed, 0.f, dt);
        elapsed += dt;
        // Fractions carry over: rate 10 over 0.25 seconds owes 2.5, so two go out and 0.5 waits
        // for the next update.
        emitDebt += emitting * config.rate;
        while (emitDebt >= 1.f && std::ssize(particles) < config.maxParticles) {
            emit();
            emitDebt -= 1.f;
        }
        // A full system owes nothing: it would otherwise burst as soon as particles die.
        emitDebt = std::min(emitDebt, 1.f);
        // Without the first test kForever, being -1, would count as already reached.
        if (config.duration != ParticleConfig::kForever && elapsed >= config.duration)
            stopSystem();
    }
    updateBounds();
    // Kept last, since the node may not outlive leaving its parent. Without a parent nothing
    // happens and the test repeats at each update.
    if (autoRemove && isFinished() && getParent())
        removeFromParent();
}

void ParticleSystem::updateBounds() {
    if (particles.empty()) {
        bounds = {};
        return;
    }
    // Starts from a particle rather than from zero, which would stretch the bounds to the origin.
    float x0 = particles.front().position.x, x1 = x0, y0 = particles.front().position.y, y1 = y0;
    for (const Particle& p : particles) {
        // A turned square reaches at most half its diagonal from its centre.
        const float reach = p.size * 0.7072f;
        x0 = std::min(x0, p.position.x - reach);
        x1 = std::max(x1, p.position.x + reach);
        y0 = std::min(y0, p.position.y - reach);
        y1 = std::max(y1, p.position.y + reach);
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
}

void ParticleSystem::draw(Renderer& renderer, const DrawContext& context) const {
    if (particles.empty())
        return;
    vertices.clear();
    const float shownOpacity = context.opacity / 255.f;
    const Color3B tint = context.color;
    for (const Particle& p : particles) {
        const float half = p.size / 2.f;
        const float turn = -p.spin * kRadiansPerDegree; // clockwise on screen
        // Half the picture's width along its turned edge; up is the same length a quarter turn on.
        // At size 10 without spin they are (5, 0) and (0, 5), putting the top left corner at (-5,
        // 5) from the centre.
        const Vec2 across{std::cos(turn) * half, std::sin(turn) * half};
        const Vec2 up{-across.y, across.x};
        // The particle's own value times the node's: alpha 0.5 under opacity 128 comes out as 64.
        const auto channel = [](float value, float by) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(value * by, 0.f, 1.f) * 255.f));
        };
        const Color4B shade{channel(p.color[0], tint.r / 255.f), channel(p.color[1], tint.g / 255.f),
                            channel(p.color[2], tint.b / 255.f), channel(p.color[3], shownOpacity)};
        // Corners are transformed here, so all particles fit in one call. Texture v runs downwards
        // while y runs up, so the top corners take v 0.
        const Vertex topLeft{context.transform.apply(p.position - across + up), shade, {0.f, 0.f}};
        const Vertex topRight{context.transform.apply(p.position + across + up), shade, {1.f, 0.f}};
        const Vertex bottomLeft{context.transform.apply(p.position - across - up), shade, {0.f, 1.f}};
        const Vertex bottomRight{context.transform.apply(p.position + across - up), shade, {1.f, 1.f}};
        vertices.insert(vertices.end(), {topLeft, bottomLeft, topRight, topRight, bottomLeft, bottomRight});
    }
    renderer.drawTriangles(texture.get(), vertices, config.blend);
}

} // namespace engine
