#pragma once
// Addresses of the application store's pages. The store's own "itms-apps"
// addresses become https addresses on the store's web host, which the
// system's browser opens.
#include "Tier0/Utils/util_String.h"

namespace Aux {

// The store's web host, and the one of its review pages for systems below 7.0.
extern const char* const STORE_HOST;        // "itunes.apple.com"
extern const char* const STORE_REVIEW_HOST; // "itunes.apple.com"

// True for a store identifier: decimal digits only, at least one.
bool IsStoreIdentifier(const Utils::String& id);
// The product page of the application with the identifier
// ("/us/app/id<id>?mt=8"); empty (logged) when it is no store identifier.
Utils::String StoreProductAddress(const Utils::String& id);
// The review page of the application with the identifier for the system
// version: below 7.0, from 7.0 up to 8.0, or 8.0 and later.
Utils::String StoreReviewAddress(float systemVersion, const Utils::String& appId);

} // namespace Aux
