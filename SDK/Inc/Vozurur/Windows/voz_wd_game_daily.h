#pragma once
// The daily reward (key "game~rewad"): three closed chests over the town. A
// tap draws what each chest holds from "data/reward.dbc" by weight, opens the
// tapped one and marks the day as used; the reward then flies as small
// pictures to the golds, relive-coin or experience display, which counts up
// as they land. Play goes on meanwhile. Listens to the hero data while its
// window exists.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Math {
class Vector3;
}

namespace Utils {
class DBCFile;
class Time;
} // namespace Utils

namespace Core {
class GameObject;
}

namespace Vozurur {

struct ThingRecord;

class wd_game_daily : public Core::FuiWindowDelegate, public HeroData::Listener
{
public:
    // Columns of "data/reward.dbc", one row a possible reward.
    static constexpr u32 KIND_COLUMN = 1;   // a thing kind: 114 relive coins, 106 experience, else golds
    static constexpr u32 COUNT_COLUMN = 2;
    static constexpr u32 WEIGHT_COLUMN = 3; // chance of the row in the draw; below 0 counts as 0
    static constexpr u32 KIND_RELIVE_COIN = 114;
    static constexpr u32 KIND_EXPERIENCE = 106;
    static constexpr u32 CHEST_COUNT = 3;
    // A golds reward above this many golds flies in this many pieces.
    static constexpr i32 MAX_GOLD_PIECES = 20;

    wd_game_daily() = default;

    void onCreate() override;
    void onDestroy() override;

    void onLevel(u32 nLevel) override;
    void onExp(u32 nExp, u32 nExpToNext) override;
    void onGolds(u32 nGolds) override;
    void onReliveCoin(u32 nCoins) override;

    // A chest (user value 1 to 3) tapped: the three draws, the tapped chest
    // opening, the others revealed, the day used. Nothing without a usable table.
    u64 onChest(u64, u64, u64 nChest);
    // The tapped chest's opening ended (user value: the drawn row): the reward
    // is stored and its pieces start.
    u64 onChestOpened(u64, u64, u64 nRow);
    // A piece reached its display (user value: the piece's node).
    u64 onPieceLanded(u64, u64, u64 nNode);
    // Back to the town, only while nothing is under way.
    u64 onBack(u64, u64, u64);

    // Both times fall on one local calendar date (year, month, day).
    static bool isSameDay(const Utils::Time& a, const Utils::Time& b);

    bool isBusy() const { return m_bBusy; }
    i32 getPiecesInFlight() const { return m_nPiecesInFlight; }
    i32 getOpenedChest() const { return m_nOpenedChest; }
    i32 getGoldsPerPiece() const { return m_nGoldsPerPiece; }

protected:
    ~wd_game_daily() override;

private:
    // The window's chest "reward<n>" (1 to 3), or null.
    Core::GameObject* chest(u32 nChest) const;
    // The row drawn for a uniform u from 0 to the total weight: the first whose
    // running sum reaches u.
    u32 drawRow() const;
    // The first thing of the kind, or null (logged).
    static const ThingRecord* thingOfKind(u32 nKind);
    // What a chest shows of its row: the reward's picture under "obj", the count.
    void revealChest(u32 nChest, u32 nRow);
    // Starts the piece named after the prefix and the piece counter, flying
    // from the point to the named control of the window.
    void startPiece(const char* prefix, const Utils::String& picture, const Math::Vector3& from, const char* target);

    i32 m_nOpenedChest = 0;                   // 1 to 3 once tapped
    Utils::DBCFile* m_pRewardTable = nullptr; // owned; null when it could not be read
    i32 m_nPieceCounter = 0;                  // names the pieces, unique within the window
    i32 m_nGoldsPerPiece = 0;                 // golds a landing golds piece adds to "money"
    i32 m_nPiecesInFlight = 0;
    bool m_bBusy = false;                     // from the tap until the last piece has landed
};

} // namespace Vozurur
