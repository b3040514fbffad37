// The descriptors of the animation classes and the notifies: frames at 30 a
// second on skeleton animations, frame intervals on sprite animations, and
// none of the eleven made by name.
#include <gtest/gtest.h>

#include "Component/cu_ComponentService.h"
#include "Component/cu_Property.h"
#include "Engine/Animation/core_AnmNotify_NativeCode.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Geometry/core_SkeletonAnimation.h"
#include "Engine/Visual2D/core_Ske2DAnim.h"
#include "Engine/Visual2D/core_SpriteAnim.h"

namespace {

CU::FClass* Find(const char* name)
{
    Core::RegisterEngineClasses();
    return CU::ComponentService::getInstance()->FindClass(name);
}

template <class T> CU::TProperty<T>* Property(CU::Component* object, const char* key)
{
    return object->getClass()->findProperty<T>(key);
}

TEST(AnimationDescriptorTest, ElevenAbstractClassesUnderTheirParentsWithTheirKeys)
{
    struct Case
    {
        const char* name;
        const char* parent;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"Core.Animatable", "CU.Object", {}},
        {"Core.Animation", "CU.Object", {"Name"}},
        {"Core.SpriteAnim", "Core.Animation", {"Name", "FPS"}},
        {"Core.Ske2DAnim", "Core.Animation", {"Name", "Start", "End", "Speed"}},
        {"Core.SkeletonAnimation", "Core.Animation", {"Name", "Start", "End", "Speed"}},
        {"Core.AnimationNotify", "CU.Component", {"Frame"}},
        {"Core.AnmNotify_Sound", "Core.AnimationNotify", {"Frame", "FileName", "Volume", "Pitch"}},
        {"Core.AnmNotify_NativeCode", "Core.AnimationNotify", {"Frame"}},
        {"Core.AnmNotify_Ske2ParPlay", "Core.AnimationNotify", {"Frame", "TagName", "FileName", "BoneName", "Layer", "Reset"}},
        {"Core.AnmNotify_Ske2ParStop", "Core.AnimationNotify", {"Frame", "TagName"}},
        {"Core.AnmNotify_Ske2ChgAtt", "Core.AnimationNotify", {"Frame", "FileName", "BoneName"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CU::FClass* const descriptor = Find(c.name);
        ASSERT_NE(nullptr, descriptor);
        ASSERT_NE(nullptr, descriptor->getParent());
        EXPECT_EQ(Utils::String(c.parent), descriptor->getParent()->getName());
        std::vector<std::string> keys;
        for (const Utils::String& key : descriptor->getPropertyKeys())
            keys.push_back(key);
        EXPECT_EQ(c.keys, keys);
        CU::Component::CreateData record;
        record.m_ClassName = c.name;
        descriptor->createInstance(&record);
        EXPECT_EQ(nullptr, record.m_pObject);
    }
}

TEST(AnimationDescriptorTest, SkeletonAnimationsCountFramesAtThirtyASecond)
{
    Core::Ske2DAnim* const ske2 = Core::Ske2DAnim::create(nullptr, 1.0f, 0.99f);
    Core::SkeletonAnimation* const model = Core::SkeletonAnimation::create(nullptr, 1.0f, 0.99f);
    for (Core::Animation* animation : {static_cast<Core::Animation*>(ske2), static_cast<Core::Animation*>(model)}) {
        SCOPED_TRACE(animation->getTypeName().c_str());
        CU::TProperty<u32>* const start = Property<u32>(animation, "Start");
        CU::TProperty<u32>* const end = Property<u32>(animation, "End");
        ASSERT_NE(nullptr, start);
        ASSERT_NE(nullptr, end);
        EXPECT_EQ(30u, start->getValue(animation));
        EXPECT_EQ(30u, end->getValue(animation)); // 29.7 + 0.5, truncated
        animation->setCurrentTime(2.5f);
        start->setValue(animation, 45u);
        EXPECT_EQ(1.5f, animation->getStartTime());
        EXPECT_EQ(1.5f, animation->getCurrentTime()); // reset to the new start
        end->setValue(animation, 90u);
        EXPECT_EQ(3.0f, animation->getEndTime());
        EXPECT_EQ(1.5f, animation->getCurrentTime());
        Property<float>(animation, "Speed")->setValue(animation, 2.5f);
        EXPECT_EQ(2.5f, animation->getSpeed());
        // Times no frame count holds read as the nearest end.
        animation->setTimeRange(-4.0f, 1e30f);
        EXPECT_EQ(0u, start->getValue(animation));
        EXPECT_EQ(0xFFFFFFFFu, end->getValue(animation));
    }
    ske2->Release();
    model->Release();
}

TEST(AnimationDescriptorTest, NotifyFrameFollowsItsOwner)
{
    Core::SpriteAnim* const sprite = Core::SpriteAnim::alloc({Core::SpriteAnim::FRAME(), Core::SpriteAnim::FRAME()}, 0.25f);
    ASSERT_NE(nullptr, sprite);
    Core::Ske2DAnim* const ske2 = Core::Ske2DAnim::create(nullptr, 0.0f, 4.0f);
    Core::SkeletonAnimation* const model = Core::SkeletonAnimation::create(nullptr, 0.0f, 4.0f);
    struct Case
    {
        Core::Animation* owner;
        u32 frameAtHalfSecond;
        float timeOfFrame3; // after writing "Frame" 3
    };
    const Case cases[] = {{sprite, 2, 0.75f}, {ske2, 15, 0.1f}, {model, 0, 0.5f}, {nullptr, 0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner ? c.owner->getTypeName().c_str() : "no owner");
        Core::AnmNotify_NativeCode* const notify = Core::AnmNotify_NativeCode::create();
        notify->setTime(0.5f);
        if (c.owner)
            c.owner->addNotify(notify);
        CU::TProperty<u32>* const frame = Property<u32>(notify, "Frame");
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(c.frameAtHalfSecond, frame->getValue(notify));
        frame->setValue(notify, 3u);
        EXPECT_FLOAT_EQ(c.timeOfFrame3, notify->getTime());
        if (!c.owner)
            notify->Release();
    }
    sprite->Release();
    ske2->Release();
    model->Release();
}

} // namespace
