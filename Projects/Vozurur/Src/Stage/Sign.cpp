#include "Vozurur/Stage/voz_Sign.h"

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Tier0/Utils/util_Debug.h"

namespace Vozurur {

namespace {

const char* const BUBBLE_NODE = "lable";
const char* const BUBBLE_NAME = "help";

void PlayOnce(Core::Node* bubble, const char* szSequence)
{
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(bubble);
    if (Core::CutScene* const cutScene = object ? object->getCutScene() : nullptr)
        cutScene->playAnimation(Utils::String(szSequence), false);
}

} // namespace

Sign* Sign::Create()
{
    return new Sign();
}

Sign::Sign()
{
    setClass(Utils::String(CLASS_NAME));
}

void Sign::showBubble()
{
    const Core::GameObject* const owner = dynamic_cast<Core::GameObject*>(getOwner());
    Core::Node* const label = owner ? owner->findNode(Utils::String(BUBBLE_NODE)) : nullptr;
    if (!label) {
        Utils::LogError("Sign: the sign of type %u has no node \"%s\" to hang its bubble under.", m_nType, BUBBLE_NODE);
        return;
    }
    Core::Node* bubble = label->getChild(Utils::String(BUBBLE_NAME));
    if (!bubble) {
        const Utils::String file = m_nType < NPC1 ? Utils::String::Format("object/what/help%u.obj", m_nType + 1)
                                                  : Utils::String::Format("object/what/npc%u.obj", m_nType - SIGN9);
        bubble = Core::GameObject::createFromFile(Utils::String(BUBBLE_NAME), file);
        if (!bubble) {
            Utils::LogError("Sign: the bubble [%s] cannot be made.", file.c_str());
            return;
        }
        label->addChild(bubble);
    }
    PlayOnce(bubble, "onshow");
}

void Sign::hideBubble()
{
    const Core::GameObject* const owner = dynamic_cast<Core::GameObject*>(getOwner());
    Core::Node* const label = owner ? owner->findNode(Utils::String(BUBBLE_NODE)) : nullptr;
    if (Core::Node* const bubble = label ? label->getChild(Utils::String(BUBBLE_NAME)) : nullptr)
        PlayOnce(bubble, "onclose");
}

FClass_Sign::FClass_Sign()
{
    bind("Type", &Sign::m_nType).choices(&FClass_Sign::getTypeNames);
}

void FClass_Sign::getTypeNames(CU::Component*, std::vector<Utils::String>& names) const
{
    static const char* const NAMES[] = {"Sign0", "Sign1", "Sign2", "Sign3", "Sign4", "Sign5", "Sign6",
                                        "Sign7", "Sign8", "Sign9", "Npc1",  "Npc2",  "Npc3"};
    names.assign(std::begin(NAMES), std::end(NAMES));
}

} // namespace Vozurur
