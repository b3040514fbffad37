#pragma once
// The picker that offers a song of the user's music library. Linux has no
// music library to offer, so a presented picker is cancelled at once, unless
// a file has been handed in (a test does so), which it then picks. Either
// answer reaches the delegate before Present returns. Main thread only.
#include "Tier0/Utils/util_String.h"

namespace OAL {

class MusicLibraryPicker
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void mediaPickerDidCancel(MusicLibraryPicker* picker) = 0;
        // The path of the picked song's file.
        virtual void mediaPickerDidPick(MusicLibraryPicker* picker, const Utils::String& path) = 0;
    };

    static MusicLibraryPicker* getInstance();

    // Shows the picker with the prompt above the list and answers the delegate.
    void Present(const Utils::String& prompt, Delegate* delegate);
    void Dismiss() { m_bPresented = false; }

    // The next Present picks this file; an empty path: it cancels again.
    void HandInFile(const Utils::String& path) { m_strHandedIn = path; }

    bool IsPresented() const { return m_bPresented; }
    // The prompt of the last Present.
    const Utils::String& GetPrompt() const { return m_strPrompt; }
    u32 GetPresentCount() const { return m_nPresentCount; }

private:
    MusicLibraryPicker() = default;

    Utils::String m_strHandedIn; // taken by the next Present
    Utils::String m_strPrompt;
    bool m_bPresented = false;
    u32 m_nPresentCount = 0;
};

} // namespace OAL
