// The descriptors of the 2D skeleton classes and of the 2D particle system.
#include "Classes/VisibleInstance.h"
#include "Component/cu_Property.h"
#include "Engine/Visual2D/core_Bone2D.h"
#include "Engine/Visual2D/core_ParticleSystem2D.h"
#include "Engine/Visual2D/core_Ske2DAnim.h"
#include "Engine/Visual2D/core_Skeleton2D.h"
#include "Engine/Visual2D/core_Skeleton2DClasses.h"
#include "Scene/AnimationClass.h"

namespace Core {

namespace {

class FClass_ParticleSystem2D : public VisibleInstanceClass<CU::FCComponent>
{
public:
    FClass_ParticleSystem2D()
    {
        setName(EngineClass<ParticleSystem2D>::NAME);
        bind("InitVisible", &Entity::getInitVisible, &Entity::setInitVisible);
        bind("FileName",    &ParticleSystem2D::getFileName, &ParticleSystem2D::setFileName).usage("ptl2");
    }

    // The file's system when the record names a file that gives one, else an
    // empty system. The file sets everything: no stored value is applied.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* fileName = this->storedFileName(record);
        ParticleSystem2D* system = fileName ? ParticleSystem2D::create(*fileName) : nullptr;
        if (!system)
            system = ParticleSystem2D::create(0u);
        storeVisibleUnapplied(record, system);
    }
};

// Abstract: skeletons make their bones. The table describes a bone to editing
// tools; nothing applies stored values through it.
class FClass_Bone2D : public CU::FCComponent
{
public:
    FClass_Bone2D()
    {
        setName(EngineClass<Bone2D>::NAME);
        // A bone in a skeleton is renamed through it, which keeps its bone map.
        bind("Name",        &Bone2D::getName, [](Bone2D* bone, const Utils::String& name) {
                                if (Skeleton2D* const skeleton = bone->getSkeleton()) skeleton->renameBone(bone, name);
                                else bone->setName(name); });
        bind("Layer",       &Bone2D::getLayer, &Bone2D::setLayer);
        bind("Length",      &Bone2D::getLength, &Bone2D::setLength);
        bind("Rotation",    CU::Degrees(&Bone2D::getRotation, &Bone2D::setRotation));
        bind("AnchorPoint", &Bone2D::getAnchorPoint, &Bone2D::setAnchorPoint);
        bind("Position",    [](const Bone2D* bone) { return Math::Vector2(bone->getPosition().x, bone->getPosition().y); },
                            [](Bone2D* bone, const Math::Vector2& position) {
                                bone->setPosition(Math::Vector3(position.x, position.y, 0.0f)); });
    }
};

class FClass_Skeleton2D : public VisibleInstanceClass<CU::FCComponent>
{
public:
    FClass_Skeleton2D()
    {
        setName(EngineClass<Skeleton2D>::NAME);
        bind("InitVisible", &Entity::getInitVisible, &Entity::setInitVisible);
        bind("FileName",    &Skeleton2D::getFileName, &Skeleton2D::setFileName).usage("ske2");
        // The empty name stops every running animation.
        bind("AnimName",    &Skeleton2D::getAnimName, [](Skeleton2D* s, const Utils::String& n) {
                                if (n.empty()) { s->stopAllAnimations(); s->setCurrentAnimationName(n); } else s->setAnimName(n); })
            .choices(&FClass_Skeleton2D::getAnmList);
        bind("Color",       &Skeleton2D::getColor, &Skeleton2D::setColor);
        bind("Mirrored",    &Skeleton2D::isMirrored, &Skeleton2D::setMirrored);
    }

    void getAnmList(CU::Component* component, std::vector<Utils::String>& names) const
    {
        std::vector<Utils::String> registered; // the lister empties its vector
        static_cast<Skeleton2D*>(component)->getAnimationNames(registered);
        names.push_back(Utils::String());
        names.insert(names.end(), registered.begin(), registered.end());
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* fileName = this->storedFileName(record);
        Skeleton2D* skeleton = fileName ? Skeleton2D::create(*fileName) : nullptr;
        if (!skeleton)
            skeleton = Skeleton2D::create(0u);
        storeVisible(record, skeleton);
    }
};

// Abstract: the skeleton loader and code make its animations.
class FClass_Ske2DAnim : public FClass_KeyframeAnimation
{
public:
    FClass_Ske2DAnim() { setName(EngineClass<Ske2DAnim>::NAME); }
};

} // namespace

CU::FClass* EngineClass<ParticleSystem2D>::newDescriptor() { return new FClass_ParticleSystem2D(); }
CU::FClass* EngineClass<Bone2D>::newDescriptor() { return new FClass_Bone2D(); }
CU::FClass* EngineClass<Skeleton2D>::newDescriptor() { return new FClass_Skeleton2D(); }
CU::FClass* EngineClass<Ske2DAnim>::newDescriptor() { return new FClass_Ske2DAnim(); }

} // namespace Core
