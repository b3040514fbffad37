// The descriptors of the 3D entity classes.
#include "Engine/Geometry/core_GeometryClasses.h"

#include "Engine/Geometry/core_Model.h"
#include "Engine/Geometry/core_SkeletonAnimation.h"
#include "GeomEntityClass.h"
#include "Scene/AnimationClass.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

FClass_GeomEntity::FClass_GeomEntity()
{
    setName(EngineClass<GeomEntity>::NAME);
    bind("InitVisible", &Entity::getInitVisible, &Entity::setInitVisible);
}

namespace {

class FClass_IModel : public FClass_GeomEntity
{
public:
    FClass_IModel() { setName(EngineClass<IModel>::NAME); }
};

class FClass_Model : public FClass_GeomEntity
{
public:
    FClass_Model()
    {
        setName(EngineClass<Model>::NAME);
        bind("FileName", &Entity::getFileName).usage("mdl");
        bind("AnimName", &FClass_Model::getAnimName, &FClass_Model::setAnimName).choices(&FClass_Model::getAnmList);
    }

    // The model the stored file's loader builds, then the values and the
    // initial visibility. A record whose file gives no model creates nothing.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* fileName = record->m_pValues ? record->m_pValues->find<Utils::String>("FileName") : nullptr;
        Model* const model = fileName ? Model::create(*fileName) : nullptr;
        if (!model) {
            Utils::LogError("Core.Model record %u: model file [%s] gives no model; nothing created.", record->m_nObjectId,
                            fileName ? fileName->c_str() : "");
            return;
        }
        storeVisible(record, model);
    }

    Utils::String getAnimName(CU::Component* component) const
    {
        const Model* const model = dynamic_cast<Model*>(component);
        const SkeletonAnimation* const current = model ? model->getCurrentSkeletonAnimation() : nullptr;
        return current ? current->getName() : Utils::String();
    }

    // The empty name stops every animation; another plays its animation looped.
    void setAnimName(CU::Component* component, const Utils::String& name)
    {
        Model* const model = dynamic_cast<Model*>(component);
        if (!model)
            return;
        if (name.empty())
            model->stopAllAnimations();
        else
            model->playAnimation(name, true);
        model->setCurrentAnimationName(name);
    }

    // The empty name, then the model's animation names in name order.
    void getAnmList(CU::Component* component, std::vector<Utils::String>& names) const
    {
        std::vector<Utils::String> animations;
        if (const Model* const model = dynamic_cast<Model*>(component))
            model->getAnimationNames(animations);
        names.assign(1, Utils::String());
        names.insert(names.end(), animations.begin(), animations.end());
    }
};

// Abstract: model files and code make the skeleton animations.
class FClass_SkeletonAnimation : public FClass_KeyframeAnimation
{
public:
    FClass_SkeletonAnimation() { setName(EngineClass<SkeletonAnimation>::NAME); }
};

} // namespace

CU::FClass* EngineClass<GeomEntity>::newDescriptor() { return new FClass_GeomEntity(); }
CU::FClass* EngineClass<IModel>::newDescriptor() { return new FClass_IModel(); }
CU::FClass* EngineClass<Model>::newDescriptor() { return new FClass_Model(); }
CU::FClass* EngineClass<SkeletonAnimation>::newDescriptor() { return new FClass_SkeletonAnimation(); }

} // namespace Core
