#pragma once
// Physics layers: 32 numbered layers with names and a symmetric matrix of which layers meet.
// The matrix is data (assets/settings/physics_layers.json); see LayerSettings::Load.
#include <array>
#include <cstdint>
#include <string>

namespace engine {

using LayerMask = uint32_t;
constexpr int kLayerCount = 32;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return (layer >= 0 && layer < kLayerCount) ? (1u << layer) : 0u; }

class LayerSettings {
public:
    LayerSettings(); // every layer meets every layer, layer 2 ignored by default queries

    // Reads the settings text (JSON). Bad or missing members keep their defaults and log a
    // tagged line; returns false when the text could not be used at all.
    bool LoadFromText(const std::string& text, const std::string& source);
    // Loads "settings/physics_layers" from the resource store; defaults when missing.
    void LoadDefaultFile();

    bool Meets(int a, int b) const {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
        return (masks_[a] >> b) & 1u;
    }
    void SetMeets(int a, int b, bool meet);
    LayerMask CollisionMask(int layer) const { return (layer >= 0 && layer < kLayerCount) ? masks_[layer] : 0u; }
    const std::string& LayerName(int layer) const;
    // -1 when no layer has that name.
    int NameToLayer(const std::string& name) const;
    // Layers that queries given no mask look at.
    LayerMask defaultQueryMask() const { return defaultQueryMask_; }
    float gravityX() const { return gravityX_; }
    float gravityY() const { return gravityY_; }

private:
    std::array<LayerMask, kLayerCount> masks_{};
    std::array<std::string, kLayerCount> names_{};
    LayerMask defaultQueryMask_ = kAllLayers & ~LayerBit(2);
    float gravityX_ = 0, gravityY_ = -9.81f;
};

} // namespace engine
