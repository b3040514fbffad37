#pragma once
// An object that animations run on. It keeps the set of animations currently
// running on it and, for the classes that keep named animations (sprites,
// models, skeletons, cutscenes), a registry of its animation children by name.
//
// Reference rules: running an auto-release animation hands the caller's
// creation reference to this object, and stopping it releases that reference
// (the animation dies); any other animation gets a reference of its own while
// it runs.
#include <map>
#include <vector>

#include "Component/cu_Object.h"

namespace Core {

class Animation;

class Animatable : public CU::Object
{
public:
    // A vector: animations start and stop every frame, and once its capacity
    // is reached a start allocates nothing. Few run on one object at a time.
    typedef std::vector<Animation*> RunningSet;
    typedef std::map<Utils::String, Animation*> Registry;

    Animatable();

    // Starts the animation on this object; an animation already running is
    // only set playing again (and restarted when it had finished). Null is ignored.
    void runAnimation(Animation* animation);
    // Takes the animation off the manager and, when it runs here, out of the
    // running set with one release. Null is ignored.
    void stopAnimation(Animation* animation);
    void stopAnimationsOfType(const Utils::String& typeName);
    void stopAllAnimations();
    // The registered animation of that name from its start, with the loop flag;
    // an unknown name does nothing.
    void restartAnimation(const Utils::String& name, bool bLoop);
    // The registered animation of that name with the loop flag, run unless it
    // runs already; an unknown name does nothing.
    void playAnimation(const Utils::String& name, bool bLoop);

    // In the running set and playing.
    bool isAnimationRunning(Animation* animation) const;
    std::vector<Animation*> getRunningAnimationsOfType(const Utils::String& typeName) const;
    const RunningSet& getRunningAnimations() const { return m_Running; }
    // Room for that many running animations, so as many starts ask for no memory.
    void reserveRunning(size_t nCount) { m_Running.reserve(nCount); }
    // Running animations stay in the set (and in the manager) while paused.
    void pauseAnimations();
    void resumeAnimations();

    // Adds the animation as a child; false when its name is registered already.
    bool addAnimation(Animation* animation);
    Animation* getAnimation(const Utils::String& name) const;
    // False when the old name is missing or the new one taken.
    bool renameAnimation(const Utils::String& oldName, const Utils::String& newName);
    // Empties the vector, then appends every registered name in name order.
    void getAnimationNames(std::vector<Utils::String>& names) const;
    void resetAnimations();
    // Removes and releases registered animation children until none is left.
    void removeAllAnimations();
    const Registry& getRegistry() const { return m_Registry; }

    // The one named animation played at a time by users that keep one.
    const Utils::String& getCurrentAnimationName() const { return m_CurrentAnimName; }
    void setCurrentAnimationName(const Utils::String& name) { m_CurrentAnimName = name; }

protected:
    // Running animations leave the manager and are released; their stopped
    // hooks and stop operations are not called.
    ~Animatable() override;

    virtual void onAnimationStarted(Animation* animation);
    virtual void onAnimationStopped(Animation* animation);

    // For subclasses' child hooks: files the animation under its registration
    // name (an entry of that name stays); false when the name was taken.
    bool registerAnimation(Animation* animation);
    // Erases the entry of the animation's name when it files this animation.
    void unregisterAnimation(Animation* animation);

private:
    // The running-set side of a stop: hook, stop, one release.
    void finishStop(Animation* animation);
    void stopMatching(bool bAll, const Utils::String& typeName);

    // True when the animation runs here.
    bool isRunningHere(const Animation* animation) const;
    // Takes it out of the running set; false when it was not there.
    bool eraseRunning(const Animation* animation);

    RunningSet m_Running;           // in start order
    Utils::String m_CurrentAnimName;
    Registry m_Registry;            // not owned: the child list owns the animations
};

} // namespace Core
