#pragma once
// The application's information file: a small XML file loose in the bundle
// folder, read before the packed archives are mounted, that fills the
// information dictionary.
//
//   <Info>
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

// Replaces the dictionary's orientations and service keys with the file's.
// 0; 31 (logged, the dictionary left as it was) for a missing file or one
// without a root element.
u32 LoadInfoFile(const Utils::String& path);

} // namespace Aux
