#pragma once
// The visible and initial-visible flags shared by nodes and entities. A hidden
// node hides its whole subtree from every drawing walk.

namespace Core {

class VisibilityProtocal
{
public:
    VisibilityProtocal() = default;
    virtual ~VisibilityProtocal() = default;

    // Stores the flag only; children are not touched.
    virtual void setVisible(bool bVisible) { m_bVisible = bVisible; }
    bool isVisible() const { return m_bVisible; }

    // The authored visibility ("InitVisible"); no effect until applied.
    bool getInitVisible() const { return m_bInitVisible; }
    void setInitVisible(bool bInitVisible) { m_bInitVisible = bInitVisible; }
    // The step a descriptor runs on an object made from content: the visible
    // flag takes the initial one through setVisible, unless in tool mode.
    void applyInitVisible();

private:
    bool m_bVisible = true;     // read by every drawing walk
    bool m_bInitVisible = true; // what content asked for
};

} // namespace Core
