#pragma once
// The store's page of one product, shown over the game. No store exists on
// this platform: the page keeps the product it was asked for, and the page
// host (aux_PageHost.h) answers the load and plays the player finishing with
// the page: the desktop's after handing the product's web page to the
// desktop's browser, a script (a test) when it chooses.
#include <functional>
#include <vector>

#include "LibAux/Shell/aux_ViewController.h"
#include "Tier0/Utils/util_String.h"

namespace Aux {

class StoreProductPage;

// Told when the player is done with the page; it takes the page down.
class StoreProductPageDelegate
{
public:
    virtual void OnProductPageFinished(StoreProductPage* page) = 0;

protected:
    ~StoreProductPageDelegate() = default;
};

class StoreProductPage : public ViewController
{
public:
    // Whether the product loaded, and the store's error text when not.
    typedef std::function<void(bool bLoaded, const Utils::String& error)> LoadCompletion;

    // One reference for the caller.
    static StoreProductPage* Create();
    // Every page alive, oldest first: where a script finds the page to answer.
    static const std::vector<StoreProductPage*>& GetLivePages();

    // Not owned; null: none.
    void SetDelegate(StoreProductPageDelegate* delegate) { m_pDelegate = delegate; }
    StoreProductPageDelegate* GetDelegate() const { return m_pDelegate; }

    // Asks the store for the product with the identifier; the completion runs
    // once, when the store answers. The page holds a reference of its own
    // until then. False (logged) while a load is waiting.
    bool LoadProduct(const Utils::String& itemId, const LoadCompletion& completion);
    const Utils::String& GetItemId() const { return m_ItemId; }
    bool IsLoading() const { return m_bLoading; }

    // ---- the store and the player (the script's side) ----------------------
    // The store answers the waiting load. False when none is waiting.
    bool AnswerLoad(bool bLoaded, const Utils::String& error = Utils::String());
    // The player is done with the page: the delegate hears it. False without one.
    bool Finish();

private:
    StoreProductPage();
    ~StoreProductPage() override;

    StoreProductPageDelegate* m_pDelegate = nullptr;
    Utils::String m_ItemId;
    LoadCompletion m_Completion;
    bool m_bLoading = false;
};

} // namespace Aux
