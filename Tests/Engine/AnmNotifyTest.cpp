// The notify kinds: made from loader records, fired by their animation, acting
// on the audio pool, a skeleton's tags and attachments, and particle systems.
#include <gtest/gtest.h>

#include "Component/cu_ComponentService.h"
#include "Engine/Animation/core_AnimNotifyData.h"
#include "Engine/Animation/core_AnmNotify_NativeCode.h"
#include "Engine/Animation/core_AnmNotify_Ske2ChgAtt.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParPlay.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParStop.h"
#include "Engine/Animation/core_AnmNotify_Sound.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "NotifyFixtures.h"
#include "SceneFixtures.h"
#include "Tier0/Utils/util_Callback.h"

using namespace NotifyFixtures;
using SceneFixtures::TestEntity;

namespace {

class AnmNotifyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Core::Root::getInstance()->pAudioDevice = &m_Audio;
        m_nParticlesAlive = FakeParticles::s_nAlive;
        m_nEntitiesAlive = TestEntity::s_nAlive;
        m_pSkeleton = new FakeSkeleton({"root", "arm", "hand"});
    }
    void TearDown() override
    {
        m_pSkeleton->Release();
        Core::Root::getInstance()->pAudioDevice = nullptr;
        Core::HandlersMgr::getInstance()->Dispatch();
        EXPECT_EQ(FakeParticles::s_nAlive, m_nParticlesAlive) << "particle systems leaked";
        EXPECT_EQ(TestEntity::s_nAlive, m_nEntitiesAlive) << "attachments leaked";
        EXPECT_EQ(SceneFixtures::Mgr()->GetCount(), 0u);
    }

    static Core::SAnimNotifyData_Ske2ParPlay PlayRecord(const char* tag, const char* file, bool bReset)
    {
        Core::SAnimNotifyData_Ske2ParPlay record;
        record.m_BoneName = "arm";
        record.m_TagName = tag;
        record.m_ParticleFile = file;
        record.m_nLayer = 7;
        record.m_bReset = bReset;
        return record;
    }

    template <class T> T* Create(const Core::SAnimNotifyData& record)
    {
        Core::AnimationNotify* notify = Core::CreateAnimationNotify(record, m_pSkeleton);
        T* typed = dynamic_cast<T*>(notify);
        EXPECT_NE(typed, nullptr);
        if (!typed)
            Utils::SafeRelease(notify);
        return typed;
    }

    TestFileHandlers m_Handlers;
    FakeAudioDevice m_Audio;
    FakeSkeleton* m_pSkeleton = nullptr;
    int m_nParticlesAlive = 0;
    int m_nEntitiesAlive = 0;
};

TEST_F(AnmNotifyTest, SoundNotifyPlaysOncePerPassAtItsTime)
{
    Core::SAnimNotifyData_Sound record;
    record.m_fTime = 0.5f;
    record.m_SoundFile = "sound/hero-jump.ogg";
    record.m_fVolume = 0.75f;
    record.m_fPitch = 1.25f;
    Core::AnimationNotify* notify = Core::CreateAnimationNotify(record, nullptr);
    ASSERT_NE(notify, nullptr);
    EXPECT_EQ(notify->getType(), u32(Core::AnimationNotify::TYPE_SOUND));
    ASSERT_EQ(m_Audio.m_Pool.m_Preloaded.size(), 1u) << "created notifies preload their sound";
    EXPECT_EQ(m_Audio.m_Pool.m_Preloaded[0], "sound/hero-jump.ogg");

    SceneFixtures::NamedAnimatable* target = new SceneFixtures::NamedAnimatable();
    SceneFixtures::TestAnimation* anim = new SceneFixtures::TestAnimation(1.0f);
    anim->setLoop(true);
    anim->addNotify(notify);
    target->runAnimation(anim);

    // Steps of 1/8 s: the time reaches 0.5 in the 4th tick, and every 8 ticks after.
    std::vector<int> playTicks;
    for (int nTick = 1; nTick <= 24; ++nTick) {
        const size_t nBefore = m_Audio.m_Pool.m_Plays.size();
        SceneFixtures::Mgr()->Update(0.125f);
        if (m_Audio.m_Pool.m_Plays.size() != nBefore)
            playTicks.push_back(nTick);
    }
    EXPECT_EQ(playTicks, (std::vector<int>{4, 12, 20}));
    ASSERT_EQ(m_Audio.m_Pool.m_Plays.size(), 3u);
    EXPECT_EQ(m_Audio.m_Pool.m_Plays[0].file, "sound/hero-jump.ogg");
    EXPECT_FLOAT_EQ(m_Audio.m_Pool.m_Plays[0].volume, 0.75f);
    EXPECT_FLOAT_EQ(m_Audio.m_Pool.m_Plays[0].pitch, 1.25f);
    target->Release();
}

TEST_F(AnmNotifyTest, SoundNotifyWithoutAudioDeviceDoesNothing)
{
    Core::Root::getInstance()->pAudioDevice = nullptr;
    Core::AnmNotify_Sound* notify = Core::AnmNotify_Sound::create("sound/a.ogg", 1.0f, 1.0f);
    notify->trigger();
    notify->setSoundFile("sound/b.ogg");
    EXPECT_EQ(notify->getSoundFile(), "sound/b.ogg");
    EXPECT_TRUE(m_Audio.m_Pool.m_Preloaded.empty());
    EXPECT_TRUE(m_Audio.m_Pool.m_Plays.empty());
    notify->Release();
}

struct NotifyCounter
{
    int m_nCalls = 0;
    u64 onCall(u64, u64, u64)
    {
        ++m_nCalls;
        return 0;
    }
};

TEST_F(AnmNotifyTest, NativeCodeRunsAtTheEndOfTheFrame)
{
    Core::SAnimNotifyData record; // type 2
    record.m_fTime = 0.2f;
    Core::AnmNotify_NativeCode* notify = Create<Core::AnmNotify_NativeCode>(record);
    ASSERT_NE(notify, nullptr);
    EXPECT_EQ(notify->getCallback(), nullptr);
    NotifyCounter counter;
    notify->setCallback(Utils::MakeCallback(&counter, &NotifyCounter::onCall));

    SceneFixtures::NamedAnimatable* target = new SceneFixtures::NamedAnimatable();
    SceneFixtures::TestAnimation* anim = new SceneFixtures::TestAnimation(1.0f);
    anim->addNotify(notify);
    target->runAnimation(anim);
    SceneFixtures::Mgr()->Update(0.25f);
    EXPECT_EQ(counter.m_nCalls, 0) << "queued, not called in the tick";
    Core::HandlersMgr::getInstance()->Dispatch();
    EXPECT_EQ(counter.m_nCalls, 1);
    SceneFixtures::Mgr()->Update(0.25f);
    Core::HandlersMgr::getInstance()->Dispatch();
    EXPECT_EQ(counter.m_nCalls, 1) << "once per pass";
    target->Release();
}

TEST_F(AnmNotifyTest, RecordsMakeTheNotifyOfTheirType)
{
    Core::SAnimNotifyData_Sound sound;
    Core::SAnimNotifyData native;
    Core::SAnimNotifyData_Ske2ParPlay play = PlayRecord("fx", "fire.kfpar", false);
    Core::SAnimNotifyData_Ske2ParStop stop;
    stop.m_TagName = "fx";
    Core::SAnimNotifyData_Ske2ChgAtt change;
    change.m_BoneName = "hand";
    change.m_ImageFile = "sword.kfatt";
    Core::SAnimNotifyData unknownType(3);
    Core::SAnimNotifyData soundWithoutFields(1);   // the base record claiming type 1
    Core::SAnimNotifyData_Ske2ParStop stopAs33;
    stopAs33.m_nType = 33;

    for (Core::SAnimNotifyData* record : std::initializer_list<Core::SAnimNotifyData*>{
             &sound, &native, &play, &stop, &change, &unknownType, &soundWithoutFields, &stopAs33})
        record->m_fTime = 0.375f;

    struct Case
    {
        const Core::SAnimNotifyData* record;
        const char* className; // null: no notify
    } const cases[] = {
        {&sound, "Core.AnmNotify_Sound"},
        {&native, "Core.AnmNotify_NativeCode"},
        {&play, "Core.AnmNotify_Ske2ParPlay"},
        {&stop, "Core.AnmNotify_Ske2ParStop"},
        {&change, "Core.AnmNotify_Ske2ChgAtt"},
        {&unknownType, nullptr},
        {&soundWithoutFields, nullptr},
        {&stopAs33, nullptr},
    };
    for (const Case& c : cases) {
        Core::AnimationNotify* notify = Core::CreateAnimationNotify(*c.record, m_pSkeleton);
        if (!c.className) {
            EXPECT_EQ(notify, nullptr) << "type " << c.record->m_nType;
            continue;
        }
        ASSERT_NE(notify, nullptr) << c.className;
        EXPECT_TRUE(notify->isClass(c.className)) << c.className;
        EXPECT_TRUE(notify->isKindOf("Core.AnimationNotify")) << c.className;
        EXPECT_EQ(notify->getType(), u32(c.record->m_nType)) << c.className;
        EXPECT_FLOAT_EQ(notify->getTime(), 0.375f) << c.className;
        notify->Release();
    }
}

TEST_F(AnmNotifyTest, PlayParticlesStartsOrResetsTheTagsSystem)
{
    Core::AnmNotify_Ske2ParPlay* keep = Create<Core::AnmNotify_Ske2ParPlay>(PlayRecord("fx", "fire.kfpar", false));
    Core::AnmNotify_Ske2ParPlay* reset = Create<Core::AnmNotify_Ske2ParPlay>(PlayRecord("fx2", "smoke.kfpar", true));
    ASSERT_TRUE(keep && reset);

    // Creation: tag under the bone, a stopped system on it, the layer.
    ASSERT_EQ(m_pSkeleton->m_Tags.count("fx"), 1u);
    EXPECT_EQ(m_pSkeleton->getTagBoneName("fx"), "arm");
    EXPECT_EQ(m_pSkeleton->getTagLayer("fx"), 7u);
    FakeParticles* fire = m_pSkeleton->tagParticles("fx");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->m_Calls, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(keep->getPlayPar2DFile(), "fire.kfpar");

    keep->trigger();
    reset->trigger();
    EXPECT_EQ(fire->m_Calls, (std::vector<std::string>{"stop", "start"}));
    EXPECT_EQ(m_pSkeleton->tagParticles("fx2")->m_Calls, (std::vector<std::string>{"stop", "reset"}));

    // The stop notify of the same tag.
    Core::AnmNotify_Ske2ParStop* stop = Core::AnmNotify_Ske2ParStop::create(m_pSkeleton, "fx");
    stop->trigger();
    EXPECT_EQ(fire->m_Calls.back(), "stop");
    keep->Release();
    reset->Release();
    stop->Release();
}

TEST_F(AnmNotifyTest, ParticleNotifiesWithoutASystemDoNothing)
{
    // A file that gives no particle system leaves the tag empty.
    Core::AnmNotify_Ske2ParPlay* missing = Create<Core::AnmNotify_Ske2ParPlay>(PlayRecord("a", "missing.kfpar", false));
    Core::AnmNotify_Ske2ParPlay* notParticles = Create<Core::AnmNotify_Ske2ParPlay>(PlayRecord("b", "thing.kfatt", false));
    ASSERT_TRUE(missing && notParticles);
    EXPECT_EQ(m_pSkeleton->m_Tags.count("a"), 1u);
    EXPECT_EQ(m_pSkeleton->getTagEntity("a"), nullptr);
    EXPECT_EQ(m_pSkeleton->getTagEntity("b"), nullptr);
    missing->trigger();
    Core::AnmNotify_Ske2ParStop* stop = Core::AnmNotify_Ske2ParStop::create(m_pSkeleton, "nothing");
    stop->trigger();

    // Made for an object that is no skeleton: nothing to act on.
    CU::Object* plain = new CU::Object();
    Core::AnimationNotify* orphan = Core::CreateAnimationNotify(PlayRecord("c", "fire.kfpar", false), plain);
    ASSERT_NE(orphan, nullptr);
    orphan->trigger();
    EXPECT_EQ(static_cast<Core::AnmNotify_Ske2ParPlay*>(orphan)->getPlayPar2DLayer(), -1);
    EXPECT_EQ(m_pSkeleton->m_Tags.count("c"), 0u);

    orphan->Release();
    plain->Release();
    missing->Release();
    notParticles->Release();
    stop->Release();
}

TEST_F(AnmNotifyTest, PlayParticlesPropertiesMoveAndRenameTheTag)
{
    Core::AnmNotify_Ske2ParPlay* notify = Create<Core::AnmNotify_Ske2ParPlay>(PlayRecord("fx", "fire.kfpar", false));
    ASSERT_NE(notify, nullptr);
    m_pSkeleton->addTag("root", "taken");

    notify->setPlayPar2DTag("taken");
    EXPECT_EQ(notify->getPlayPar2DTag(), "fx") << "a refused rename keeps the name";
    notify->setPlayPar2DTag("flame");
    EXPECT_EQ(notify->getPlayPar2DTag(), "flame");
    EXPECT_EQ(m_pSkeleton->m_Tags.count("fx"), 0u);

    notify->setPlayPar2DLayer(3);
    notify->setPlayPar2DBone("nobone");
    EXPECT_EQ(notify->getPlayPar2DBone(), "arm") << "an unknown bone changes nothing";
    ASSERT_NE(m_pSkeleton->tagParticles("flame"), nullptr);
    const int before = m_pSkeleton->tagParticles("flame")->m_nSerial;
    notify->setPlayPar2DBone("hand");
    EXPECT_EQ(notify->getPlayPar2DBone(), "hand");
    EXPECT_EQ(notify->getPlayPar2DLayer(), 3);
    EXPECT_EQ(notify->getPlayPar2DFile(), "fire.kfpar");
    ASSERT_NE(m_pSkeleton->tagParticles("flame"), nullptr);
    EXPECT_NE(m_pSkeleton->tagParticles("flame")->m_nSerial, before) << "a new system from the same file";

    notify->setPlayPar2DFile("smoke.kfpar");
    EXPECT_EQ(notify->getPlayPar2DFile(), "smoke.kfpar");
    notify->setPlayPar2DFile("missing.kfpar");
    EXPECT_EQ(notify->getPlayPar2DFile(), "");
    notify->Release();
}

TEST_F(AnmNotifyTest, ChangeAttachmentRestoresTheOriginalOnRevert)
{
    TestEntity* original = new TestEntity();
    m_pSkeleton->setAttachment("hand", 0, original);
    const int nAlive = TestEntity::s_nAlive;

    Core::SAnimNotifyData_Ske2ChgAtt record;
    record.m_BoneName = "hand";
    record.m_ImageFile = "sword.kfatt";
    Core::AnmNotify_Ske2ChgAtt* notify = Create<Core::AnmNotify_Ske2ChgAtt>(record);
    ASSERT_NE(notify, nullptr);
    EXPECT_EQ(notify->getChgAtt2DFile(), "sword.kfatt");

    notify->trigger();
    Core::Entity* first = m_pSkeleton->getAttachment("hand", 0);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, original);
    EXPECT_EQ(notify->getSavedAttachment(), original);

    // Firing again (a looping animation) keeps the original aside and frees the first instance.
    notify->trigger();
    notify->trigger();
    EXPECT_EQ(notify->getSavedAttachment(), original);
    EXPECT_EQ(TestEntity::s_nAlive, nAlive + 1) << "only the newest instance is alive besides the original";

    notify->revert();
    EXPECT_EQ(m_pSkeleton->getAttachment("hand", 0), original);
    EXPECT_EQ(TestEntity::s_nAlive, nAlive);
    EXPECT_FALSE(notify->hasSavedAttachment());
    notify->revert();
    EXPECT_EQ(m_pSkeleton->getAttachment("hand", 0), original) << "a second revert does nothing";
    EXPECT_EQ(original->GetRefCount(), 1u);
    notify->Release();
}

TEST_F(AnmNotifyTest, ChangeAttachmentOfAnEmptySlotEmptiesItAgain)
{
    Core::AnmNotify_Ske2ChgAtt* notify = Core::AnmNotify_Ske2ChgAtt::create(m_pSkeleton, "hand", "sword.kfatt");
    notify->trigger();
    notify->trigger();
    EXPECT_NE(m_pSkeleton->getAttachment("hand", 0), nullptr);
    EXPECT_TRUE(notify->hasSavedAttachment());
    notify->revert();
    EXPECT_EQ(m_pSkeleton->getAttachment("hand", 0), nullptr);
    notify->Release();
}

TEST_F(AnmNotifyTest, ChangeAttachmentWithoutLoaderOrEntityDoesNothing)
{
    TestEntity* original = new TestEntity();
    m_pSkeleton->setAttachment("hand", 0, original);
    struct Case
    {
        const char* file;
        bool hasLoader;
    } const cases[] = {{"missing.kfatt", false}, {"box.kfobj", true}, {"", false}};
    for (const Case& c : cases) {
        Core::AnmNotify_Ske2ChgAtt* notify = Core::AnmNotify_Ske2ChgAtt::create(m_pSkeleton, "hand", c.file);
        EXPECT_EQ(notify->getLoader() != nullptr, c.hasLoader) << c.file;
        notify->trigger();
        EXPECT_EQ(m_pSkeleton->getAttachment("hand", 0), original) << c.file;
        EXPECT_FALSE(notify->hasSavedAttachment()) << c.file;
        notify->Release();
    }
    Core::AnmNotify_Ske2ChgAtt* unattached = Core::AnmNotify_Ske2ChgAtt::create(nullptr, "hand", "sword.kfatt");
    unattached->trigger();
    unattached->revert();
    unattached->Release();
}

TEST_F(AnmNotifyTest, DestroyingAFiredChangeAttachmentReleasesWhatItSetAside)
{
    m_pSkeleton->setAttachment("hand", 0, new TestEntity());
    Core::AnmNotify_Ske2ChgAtt* notify = Core::AnmNotify_Ske2ChgAtt::create(m_pSkeleton, "hand", "sword.kfatt");
    notify->setChgAtt2DBone("hand");
    notify->trigger();
    notify->Release(); // the fixture's leak check covers the original
}

TEST_F(AnmNotifyTest, StopParticlesIsFiledLikeEveryNotify)
{
    Core::AnmNotify_Ske2ParStop* stop = Core::AnmNotify_Ske2ParStop::create(m_pSkeleton, "fx");
    SceneFixtures::TestAnimation* anim = new SceneFixtures::TestAnimation(1.0f);
    anim->addNotify(stop);
    ASSERT_EQ(anim->getNotifies().size(), 1u);
    EXPECT_EQ(anim->getNotifies()[0], stop);
    EXPECT_EQ(stop->getAnimation(), anim);
    anim->Release();
}

TEST_F(AnmNotifyTest, DescriptorsSetTheNotifiesByKey)
{
    Core::AnmNotify_Sound* sound = Core::AnmNotify_Sound::create("a.ogg", 1.0f, 1.0f);
    CU::IValueSet values;
    values.add("FileName", Utils::String("sound/b.wav"));
    values.add("Volume", 0.5f);
    values.add("Pitch", 2.0f);
    sound->getClass()->applyValues(sound, &values);
    EXPECT_EQ(sound->getSoundFile(), "sound/b.wav");
    EXPECT_EQ(m_Audio.m_Pool.m_Preloaded.back(), "sound/b.wav");
    EXPECT_FLOAT_EQ(sound->getSoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(sound->getSoundPitch(), 2.0f);
    sound->Release();

    Core::AnmNotify_Ske2ParPlay* play = Create<Core::AnmNotify_Ske2ParPlay>(PlayRecord("fx", "fire.kfpar", false));
    ASSERT_NE(play, nullptr);
    CU::IValueSet playValues;
    playValues.add("Layer", i32(4));
    playValues.add("Reset", true);
    playValues.add("TagName", Utils::String("glow"));
    play->getClass()->applyValues(play, &playValues);
    EXPECT_EQ(m_pSkeleton->getTagLayer("glow"), 4u);
    EXPECT_TRUE(play->getPlayPar2DReset());
    play->Release();

    for (const char* name : {"Core.AnmNotify_Sound", "Core.AnmNotify_NativeCode", "Core.AnmNotify_Ske2ParPlay",
                             "Core.AnmNotify_Ske2ParStop", "Core.AnmNotify_Ske2ChgAtt"}) {
        const CU::FClass* descriptor = CU::ComponentService::getInstance()->FindClass(name);
        ASSERT_NE(descriptor, nullptr) << name;
        EXPECT_EQ(descriptor->getParent()->getName(), "Core.AnimationNotify") << name;
        EXPECT_EQ(CU::ComponentService::getInstance()->CreateObject(name), nullptr) << name << " is made from records only";
    }
}

} // namespace
