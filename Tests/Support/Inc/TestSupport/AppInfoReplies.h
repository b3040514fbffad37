#pragma once
// Answers of an application-information server, written from the format for
// the service's tests and the reply parser's fuzz seeds.
#include <string>

namespace TestSupport {

// A reply that uses every section. Read on a French device (language "fr",
// system version 6.0, device type 4, pad idiom) it exercises: a group in "fr"
// and "en", one in "en" only, one in "de" only (ignored); two "version"
// elements (the first kept); "flurry" children for both devices (type 4 reads
// "iphone"); "newapp" children for both idioms (the pad's button "12,-30");
// the ad networks with uid and scope; "areas" without "fr" (the "default"
// one); both sharing accounts with their secrets; "totalapps" 7 then "12abc".
std::string SampleAppInfoReply();

} // namespace TestSupport
