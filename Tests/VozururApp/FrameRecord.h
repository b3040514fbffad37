#pragma once
// A record of a game played, one entry a frame: the hero's place, state and
// hit points, the place, state and hit points of every creature on the map's
// object layer, and where the program-wide generator stands (the output it
// would give next, read from a copy, so the record draws nothing). Two plays
// of the same game give the same record; the first frame where two records
// part tells where one play started to differ.
//
//   FrameRecord record;
//   m_FrameWatch = [&record] { record.Watch(); }; // a PlayedProgram's every frame
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Tier0/Math/util_Random.h"
#include "Vozurur/Bosses/voz_Boss.h"
#include "Vozurur/Creatures/voz_MonsterBase.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace ShippedGame {

class FrameRecord
{
public:
    // This frame: a line for the hero and the bosses, the generator's next
    // output, and a hash of every creature's place, state and hit points.
    struct Frame
    {
        std::string line;
        u32 nCreatures = 0;
        u64 nHash = 0;
        bool operator==(const Frame& other) const
        {
            return line == other.line && nCreatures == other.nCreatures && nHash == other.nHash;
        }
    };

    void Watch()
    {
        Frame frame;
        u64 nHash = 14695981039346656037ull;
        const auto mix = [&nHash](const void* bytes, size_t nSize) {
            for (size_t i = 0; i < nSize; ++i)
                nHash = (nHash ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
        };
        char text[160];
        const Vozurur::Player* const hero = Vozurur::AMode::getInstance()->m_pPlayer;
        const Core::Node* const heroNode = hero ? dynamic_cast<Core::Node*>(hero->getOwner()) : nullptr;
        const Math::Vector3 at = heroNode ? heroNode->getPosition() : Math::Vector3::ZERO;
        const Core::Actor::AState* const heroState = hero ? hero->getCurrentState() : nullptr;
        Utils::MTRand generator = Utils::Random::Generator();
        std::snprintf(text, sizeof(text), "hero %.9g, %.9g %s HP %u; next draw %08x", at.x, at.y,
                      heroState ? heroState->m_Name.c_str() : "-", Vozurur::HeroData::getInstance()->m_nCurrentHP,
                      generator.randInt());
        frame.line = text;
        const Core::CScene* const scene = Core::Director::getInstance()->GetCurrentScene();
        const Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
        // Layer 1 holds the map's objects: the hero, the creatures, the things.
        if (Core::TiledMapLayer* const layer = map ? map->getLayer(1) : nullptr) {
            for (Core::Node* const node : layer->getRootNode()->getChildNodes()) {
                const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(node);
                const Core::Actor* const actor =
                    object ? dynamic_cast<Core::Actor*>(object->findComponent(Utils::String("Vozurur.Entity"), true))
                           : nullptr;
                if (!actor)
                    continue;
                ++frame.nCreatures;
                const Math::Vector3 place = node->getPosition();
                const Core::Actor::AState* const state = actor->getCurrentState();
                const std::string name = node->getName().c_str();
                u32 nHP = 0;
                if (const Vozurur::Boss* const boss = dynamic_cast<const Vozurur::Boss*>(actor)) {
                    nHP = boss->getHP();
                    std::snprintf(text, sizeof(text), "; %s %.9g, %.9g %s HP %u", name.c_str(), place.x, place.y,
                                  state ? state->m_Name.c_str() : "-", nHP);
                    frame.line += text;
                } else if (const Vozurur::MonsterBase* const monster = dynamic_cast<const Vozurur::MonsterBase*>(actor)) {
                    nHP = monster->getHitPoints();
                }
                mix(name.data(), name.size());
                mix(&place, sizeof(place));
                mix(&nHP, sizeof(nHP));
                if (state)
                    mix(state->m_Name.c_str(), std::strlen(state->m_Name.c_str()));
            }
        }
        frame.nHash = nHash;
        m_Frames.push_back(frame);
    }

    size_t Size() const { return m_Frames.size(); }
    // The first of the first nFrames frames where the records part ("" when
    // they agree), told with both frames.
    static std::string FirstDifference(const FrameRecord& a, const FrameRecord& b, size_t nFrames)
    {
        for (size_t i = 0; i < nFrames; ++i) {
            const Frame* const x = i < a.m_Frames.size() ? &a.m_Frames[i] : nullptr;
            const Frame* const y = i < b.m_Frames.size() ? &b.m_Frames[i] : nullptr;
            if (x && y && *x == *y)
                continue;
            if (!x && !y)
                return std::string();
            char text[64];
            std::snprintf(text, sizeof(text), "frame %zu (%.2f s): ", i, double(i) / 60.0);
            return text + Describe(x) + "\n   instead of " + Describe(y);
        }
        return std::string();
    }

private:
    static std::string Describe(const Frame* frame)
    {
        if (!frame)
            return "no frame";
        char text[64];
        std::snprintf(text, sizeof(text), " (%u creatures, hash %016llx)", frame->nCreatures,
                      static_cast<unsigned long long>(frame->nHash));
        return frame->line + text;
    }

    std::vector<Frame> m_Frames;
};

} // namespace ShippedGame
