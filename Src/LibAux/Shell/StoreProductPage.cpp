#include "LibAux/Shell/aux_StoreProductPage.h"

#include <algorithm>

#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

std::vector<StoreProductPage*>& LivePages()
{
    static std::vector<StoreProductPage*> s_Pages;
    return s_Pages;
}

} // namespace

StoreProductPage* StoreProductPage::Create()
{
    return new StoreProductPage();
}

const std::vector<StoreProductPage*>& StoreProductPage::GetLivePages()
{
    return LivePages();
}

StoreProductPage::StoreProductPage()
{
    LivePages().push_back(this);
}

StoreProductPage::~StoreProductPage()
{
    std::vector<StoreProductPage*>& pages = LivePages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

bool StoreProductPage::LoadProduct(const Utils::String& itemId, const LoadCompletion& completion)
{
    if (m_bLoading) {
        Utils::LogError("StoreProductPage: product [%s] is not asked for while [%s] loads.", itemId.c_str(),
                        m_ItemId.c_str());
        return false;
    }
    m_ItemId = itemId;
    m_Completion = completion;
    m_bLoading = true;
    AddRef();
    return true;
}

bool StoreProductPage::AnswerLoad(bool bLoaded, const Utils::String& error)
{
    if (!m_bLoading)
        return false;
    m_bLoading = false;
    const LoadCompletion completion = std::move(m_Completion);
    m_Completion = nullptr;
    if (completion)
        completion(bLoaded, error);
    // The load's own reference, last.
    Release();
    return true;
}

bool StoreProductPage::Finish()
{
    if (!m_pDelegate)
        return false;
    m_pDelegate->OnProductPageFinished(this);
    return true;
}

} // namespace Aux
