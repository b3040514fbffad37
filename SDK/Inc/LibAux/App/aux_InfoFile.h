#pragma once
// The application's information file: a small XML file loose in the bundle
// folder, read before the packed archives are mounted, that fills the
// information dictionary and states the system version.
//
//   <Info>
//     <SystemVersion>8.0</SystemVersion>        the phone system's version the
//                                               online services follow
//     <UISupportedInterfaceOrientations>
//       <Orientation>UIInterfaceOrientationLandscapeRight</Orientation>
//     </UISupportedInterfaceOrientations>
//     <AppInfo>
//       <FlurryApiKey>...</FlurryApiKey>        one element per service key
//     </AppInfo>
//   </Info>
#include "Tier0/Utils/util_String.h"

namespace Aux {

// The file the shell reads: "Info.xml" in the bundle folder.
extern const char* const INFO_FILE_NAME;

// Replaces the dictionary's orientations and service keys, and the system
// version (Utils::SystemInfo; none when the file states none, logged), with
// the file's. 0; 31 (logged, everything left as it was) for a missing file or
// one without a root element.
u32 LoadInfoFile(const Utils::String& path);

} // namespace Aux
