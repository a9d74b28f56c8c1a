/*
 * Creates the rune bag on first use, grants and selects hero skins, and converts both to and from
 * JSON. The calls that take a hero id go through GetOrCreateHeroSkin, so even a question such as
 * CheckSkinOwner adds an entry for a hero that has none. The bag gets this record as its save
 * owner whenever it is made, by copying or on demand.
 */
#include "state/runes/Accessory.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"
#include "state/framework/RecordJson.h"
#include "state/framework/SavedMembers.h"

namespace Data {

namespace {
using namespace SavedMembers;
// The selection is not taken over from a loaded entry: the accessories record copies entries whole.
const auto kSkinMembers = List(Member("00", &HeroSkin::list), Member("01", &HeroSkin::_skinSelected, Stored));
} // namespace

void HeroSkin::AddSkin(int32_t skinId) {
    if (!CheckOwnerSkin(skinId)) list.push_back(skinId);
}

bool HeroSkin::SetSkinSelected(int32_t skinId) {
    // A skin that is not owned leaves the current selection in place.
    if (!CheckOwnerSkin(skinId)) return false;
    _skinSelected = skinId;
    return true;
}

bool HeroSkin::CheckOwnerSkin(int32_t skinId) const { return std::find(list.begin(), list.end(), skinId) != list.end(); }

void HeroSkin::InsertData(const HeroSkin* loaded) {
    if (!loaded) return;
    SavedMembers::Copy(*loaded, kSkinMembers, *this);
    if (list.empty()) list.push_back(0);
}

void HeroSkin::ToJson(nlohmann::json& out) const { SavedMembers::Write(*this, kSkinMembers, out); }

void HeroSkin::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, kSkinMembers, *this); }

} // namespace Data

Accessory::Accessory(const Accessory& other) : DataRecord(other), heroSkin(other.heroSkin) {
    if (other.rune) {
        // The bag is cloned so that the two records never share runes; the clone must then be tied
        // to this record. A source without a bag leaves this one without a bag too.
        rune = std::make_unique<::RuneData>(*other.rune);
        rune->SetDataSave(this);
    }
}

::RuneData& Accessory::RuneData() {
    if (!rune) {
        rune = std::make_unique<::RuneData>();
        rune->SetDataSave(this);
    }
    return *rune;
}

// A read through a const record can still create the bag, because this form calls the creating
// one.
const ::RuneData& Accessory::RuneData() const { return const_cast<Accessory*>(this)->RuneData(); }

Data::HeroSkin& Accessory::GetOrCreateHeroSkin(int heroId) {
    auto it = heroSkin.find(heroId);
    if (it != heroSkin.end()) return it->second;
    Data::HeroSkin skin;
    skin.AddSkin(DEFAULT_SKIN_ID);
    skin._skinSelected = DEFAULT_SKIN_ID;
    // References into a std::map survive later insertions, so the result stays valid until this
    // hero's entry is erased.
    return heroSkin.emplace(heroId, std::move(skin)).first->second;
}

void Accessory::AddHeroSkin(int heroId, int skinId) { GetOrCreateHeroSkin(heroId).AddSkin(skinId); }

int Accessory::GetSkinIdCurrent(int heroId) { return GetOrCreateHeroSkin(heroId).SkinSelected(); }

bool Accessory::SetSkinIdCurrent(int heroId, int skinId) { return GetOrCreateHeroSkin(heroId).SetSkinSelected(skinId); }

bool Accessory::CheckSkinOwner(int heroId, int skinId) { return GetOrCreateHeroSkin(heroId).CheckOwnerSkin(skinId); }

int Accessory::GetHeroType(int skinType) {
    if (skinType == 57) return 0;
    if (skinType >= 58 && skinType <= 67) return skinType - 56;
    // Kinds 68 to 70 lie inside the hero-skin range but have no hero here, so they are logged
    // apart from unknown kinds.
    if (skinType >= 68 && skinType <= 70) Log::Error("[Hero] Not implement: " + std::to_string(skinType));
    else Log::Error("[Reward] Skin type not found: " + std::to_string(skinType));
    return 13;
}

bool Accessory::CheckSkinOwnerOfType(int skinType, int skinId) {
    if (!IsTypeHeroSkin(skinType)) return false;
    return CheckSkinOwner(GetHeroType(skinType), skinId);
}

void Accessory::InitData() {
    heroSkin.clear();
    RuneData().InitData();
}

void Accessory::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const Accessory*>(data);
    if (!l) return;
    // The source may have no bag: the null pointer fails the cast in InsertData and this bag keeps
    // its runes.
    RuneData().InsertData(l->rune.get());
    heroSkin = l->heroSkin;
    // Every hero owns its default look, whatever the saved list says.
    for (auto& [hero, skin] : heroSkin)
        if (skin.list.empty()) skin.list.push_back(DEFAULT_SKIN_ID);
}

void Accessory::RefreshData() { RuneData().RefreshData(); }

void Accessory::ToJson(nlohmann::json& out) const {
    out["0"] = RecordJson::WriteObject(RuneData());
    out["01"] = RecordJson::WriteIntMap(heroSkin);
}

void Accessory::FromJson(const nlohmann::json& in) {
    // With "0" absent or null, no bag is created just for reading.
    if (in.contains("0") && !in["0"].is_null()) RecordJson::ReadObject(in, "0", RuneData());
    RecordJson::ReadIntMap(in, "01", heroSkin);
}
