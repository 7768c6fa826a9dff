// A particle emitter on a node: it sends out particles of one picture at a steady rate, for a while or for ever,
// and each one flies (under gravity, or circling its origin), turns, grows or shrinks and changes colour until its
// life ends. Particles live in the node's own space, so they move with it. The look comes from a readable XML file
// (docs/layouts.md describes it); the random choices are the node's own and never touch the game's random source.
#pragma once

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

struct ParticleConfig {
    // A value and how far each particle may differ from it either way.
    struct Range {
        float value = 0.f;
        float variance = 0.f;
    };
    // Red, green, blue and alpha, 0..1.
    using Color = std::array<float, 4>;
    enum class Mode {
        Gravity, // particles fly out from the origin and fall
        Radial,  // particles circle the origin at a changing radius
    };
    static constexpr float kForever = -1.f;
    static constexpr float kSameAsStart = -1.f;

    std::string texture; // resource path
    BlendMode blend = BlendMode::Normal;
    int maxParticles = 100;
    float duration = kForever; // seconds of emitting
    float rate = 10.f;         // particles a second
    Range life{1.f, 0.f};      // seconds
    Vec2 positionVariance;     // a particle starts within this far of the origin in x and y
    Range angle{90.f, 0.f};    // direction of flight (gravity) or start on the circle (radial); 0 right, 90 up

    Mode mode = Mode::Gravity;
    Range speed;
    Vec2 gravity;
    Range radialAcceleration;     // away from the origin
    Range tangentialAcceleration; // around the origin, counter-clockwise
    Range startRadius;
    Range endRadius{kSameAsStart, 0.f};
    Range rotatePerSecond; // degrees around the origin, counter-clockwise

    Range startSize{32.f, 0.f}; // design units across
    Range endSize{kSameAsStart, 0.f};
    Range startSpin; // the picture's rotation in degrees, clockwise like a node's
    Range endSpin{kSameAsStart, 0.f};
    Color startColor{1.f, 1.f, 1.f, 1.f};
    Color startColorVariance{};
    Color endColor{1.f, 1.f, 1.f, 0.f};
    Color endColorVariance{};

    // Reads a particle file by resource path, once; later calls answer the same. Throws ResourceError naming the
    // file (and line) when it is missing or malformed, has an unknown element or attribute, or names a missing
    // picture.
    static const ParticleConfig& load(const std::string& path);
    // The same for text at hand; `name` is what errors call it.
    static ParticleConfig parse(const std::string& name, std::string text);
};

class ParticleSystem : public Node {
public:
    // Starts emitting when the node first runs. Throws ResourceError as ParticleConfig::load does.
    static std::shared_ptr<ParticleSystem> create(const std::string& path);
    static std::shared_ptr<ParticleSystem> create(const ParticleConfig& config);

    explicit ParticleSystem(const ParticleConfig& config);

    const ParticleConfig& getConfig() const { return config; }
    void setBlendMode(BlendMode mode) { config.blend = mode; }
    BlendMode getBlendMode() const { return config.blend; }

    // Once it has stopped emitting and its last particle has died, the node leaves its parent.
    void setAutoRemoveOnFinish(bool on) { autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove; }

    // Clears every particle and emits again from the start of its duration.
    void resetSystem();
    // Stops emitting; particles already out live out their lives.
    void stopSystem();
    bool isActive() const { return active; }
    // Emitting has ended and no particle is left.
    bool isFinished() const { return !active && particles.empty(); }
    std::size_t getParticleCount() const { return particles.size(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& context) const override;
    Rect drawBounds() const override { return bounds; }

protected:
    ParticleSystem(const ParticleSystem&) = default;
    NodePtr cloneSelf() const override;

private:
    struct Particle {
        Vec2 position;
        Vec2 origin; // where a radial particle circles
        Vec2 velocity;
        float radialAcceleration, tangentialAcceleration;
        float angle, degreesPerSecond, radius, radiusPerSecond;
        float size, sizePerSecond;
        float spin, spinPerSecond;
        ParticleConfig::Color color, colorPerSecond;
        float lifeLeft;
    };

    void emit();
    void advance(Particle& particle, float dt) const;
    void updateBounds();
    float vary(const ParticleConfig::Range& range);

    ParticleConfig config;
    TexturePtr texture;
    Random random;
    std::vector<Particle> particles;
    float elapsed = 0.f;
    float emitDebt = 0.f; // particles owed by the rate, not yet out
    bool active = true;
    bool autoRemove = false;
    Rect bounds;
    mutable std::vector<Vertex> vertices; // reused from frame to frame
};

using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

} // namespace engine
