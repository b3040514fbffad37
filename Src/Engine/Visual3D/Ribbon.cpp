#include "Engine/Visual3D/core_Ribbon.h"

#include <cmath>

#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_SurfaceChain.h"
#include "Engine/Visual3D/core_SurfaceChainRenderable.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"
#include "Visual3DShared.h"

namespace Core {

const char* const Ribbon::DEFAULT_MATERIAL = "ribbon";
const char* const Ribbon::DEFAULT_TEXTURE = "core/white.tex";

namespace {

typedef SurfaceChain::SurfaceChainElement Element;

// Lengths at or below this lay no elements: the head alone follows the node.
const float MIN_LENGTH = 1e-6f;

} // namespace

Ribbon* Ribbon::create()
{
    return new Ribbon();
}

Ribbon::Ribbon()
{
    setClass(GetEngineClass<Ribbon>());
    m_LocalBox.setExtents(Math::Vector3(-5.0f, -5.0f, -5.0f), Math::Vector3(5.0f, 5.0f, 5.0f));
    m_pChain = SurfaceChain::create(true);
    m_pChain->setVisible(false);
    m_pChain->setMaterial(Utils::String(DEFAULT_MATERIAL));
    m_pChain->setTexture(Utils::String(DEFAULT_TEXTURE));
    m_pChain->setFacing(SurfaceChain::FACE_CAMERA);
    setMaxElements(20);
    setNumberOfChains(1);
    m_Renderables.push_back(m_pChain->getRenderable());
}

Ribbon::~Ribbon()
{
    m_Renderables.clear();
    Utils::SafeRelease(m_pChain);
}

void Ribbon::setMaterial(const Utils::String& name)
{
    m_pChain->setMaterial(name);
}

const Utils::String& Ribbon::getMaterialName() const
{
    return m_pChain->getMaterialName();
}

void Ribbon::setTexture(const Utils::String& fileName)
{
    m_pChain->setTexture(fileName);
}

Utils::String Ribbon::getTextureName() const
{
    return m_pChain->getTextureName();
}

void Ribbon::setFaceCamera(bool faceCamera)
{
    m_bFaceCamera = faceCamera;
    m_pChain->setFacing(faceCamera ? SurfaceChain::FACE_CAMERA : SurfaceChain::FACE_NORMAL);
    resetAllTrails();
}

void Ribbon::setMaxElements(u32 n)
{
    m_pChain->setMaxElements(n);
    updateElementLength();
    resetAllTrails();
}

u32 Ribbon::getMaxElements() const
{
    return m_pChain->getMaxElements();
}

void Ribbon::setTrailLength(float length)
{
    // A negative or NaN length would lay elements backwards: it means no trail.
    m_fTrailLength = length > 0.0f ? length : 0.0f;
    updateElementLength();
    resetAllTrails();
}

void Ribbon::updateElementLength()
{
    // Head and tail segments share one element length between them; fewer
    // than three elements leave one segment for the whole trail.
    const u32 elements = m_pChain->getMaxElements();
    const u32 segments = elements > 2 ? elements - 2 : 1;
    m_fElementLength = m_fTrailLength / float(segments);
    m_fSquaredElementLength = m_fElementLength * m_fElementLength;
    m_fInvTrailLength = m_fTrailLength > MIN_LENGTH ? 1.0f / m_fTrailLength : 0.0f;
}

void Ribbon::setNumberOfChains(u32 n)
{
    m_pChain->setNumberOfChains(n);
    n = m_pChain->getNumberOfChains(); // a refused count keeps the old one
    const bool bFirst = m_StartColours.empty();
    // New chains take chain 0's settings, or the defaults for the first ones.
    m_StartColours.resize(n, bFirst ? Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f) : m_StartColours[0]);
    m_EndColours.resize(n, bFirst ? Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f) : m_EndColours[0]);
    m_StartWidths.resize(n, bFirst ? 0.1f : m_StartWidths[0]);
    m_EndWidths.resize(n, bFirst ? 0.1f : m_EndWidths[0]);
    m_TimesToLive.resize(n, bFirst ? 0.5f : m_TimesToLive[0]);
    m_LastPositions.resize(n, Math::Vector3(0.0f, 0.0f, 0.0f));
    m_LastZAxes.resize(n, Math::Vector3(0.0f, 0.0f, 0.0f));
    m_Nodes.resize(n, nullptr);
    resetAllTrails();
}

void Ribbon::setUseTexCoords(bool use)
{
    m_pChain->setUseTexCoords(use);
    resetAllTrails();
}

void Ribbon::setTexCoordAlongU(bool alongU)
{
    m_pChain->setTexCoordDirection(alongU ? 0 : 1);
}

u32 Ribbon::findFreeChain() const
{
    for (u32 chain = 0; chain < m_Nodes.size(); ++chain)
        if (!m_Nodes[chain])
            return chain;
    return NO_CHAIN;
}

u32 Ribbon::addNode(Node* node)
{
    if (!node)
        return NO_CHAIN;
    const u32 chain = findFreeChain();
    if (chain == NO_CHAIN)
        return NO_CHAIN;
    m_Nodes[chain] = node;
    resetTrail(chain);
    return chain;
}

u32 Ribbon::removeNode(Node* node)
{
    if (!node)
        return NO_CHAIN;
    for (u32 chain = 0; chain < m_Nodes.size(); ++chain) {
        if (m_Nodes[chain] != node)
            continue;
        resetTrail(chain);
        m_Nodes[chain] = nullptr;
        return chain;
    }
    return NO_CHAIN;
}

float Ribbon::worldScale() const
{
    return getWorldScale().x;
}

void Ribbon::resetTrail(u32 chain)
{
    Node* const node = getTrackedNode(chain);
    if (!node)
        return;
    m_pChain->clearChain(chain);
    const Math::Vector3 zAxis = node->getDerivedOrientation().zAxis();
    Element element;
    element.position = node->getDerivedPosition();
    element.normal = zAxis;
    element.width = worldScale() * m_StartWidths[chain];
    element.setColour(m_StartColours[chain]);
    // The tail first (coordinate 1), then the head (0), both at the node.
    element.texCoord = 1.0f;
    m_pChain->addChainElement(chain, element);
    element.texCoord = 0.0f;
    m_pChain->addChainElement(chain, element);
    m_LastPositions[chain] = Math::Vector3(0.0f, 0.0f, 0.0f);
    m_LastZAxes[chain] = zAxis;
}

void Ribbon::resetAllTrails()
{
    for (u32 chain = 0; chain < m_Nodes.size(); ++chain)
        resetTrail(chain);
}

void Ribbon::prepareRender()
{
    const float scale = worldScale();
    const float dt = CurrentFrameTime();
    for (u32 chain = 0; chain < m_Nodes.size(); ++chain)
        if (m_Nodes[chain])
            updateTrail(chain, scale, dt);
    m_pChain->prepareRender();
}

void Ribbon::fadeColours(u32 chain, float dt)
{
    const float timeToLive = m_TimesToLive[chain];
    // No lifetime, no fade: the rate would divide by zero.
    if (!(timeToLive > MIN_LENGTH))
        return;
    const Math::ColourValue rate = (m_EndColours[chain] - m_StartColours[chain]) / timeToLive;
    if (rate == Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f))
        return;
    const SurfaceChain::SurfaceChainSegment& segment = m_pChain->getSegment(chain);
    if (segment.head == SurfaceChain::EMPTY)
        return;
    const Math::ColourValue step = rate * dt;
    u32 slot = segment.head;
    for (u32 visited = 0; visited < m_pChain->getMaxElements(); ++visited) {
        Element& element = m_pChain->getElement(chain, slot);
        element.setColour((element.colour + step).saturateCopy());
        if (slot == segment.tail)
            break;
        slot = m_pChain->nextSlot(slot);
    }
    m_pChain->markContentDirty();
}

void Ribbon::updateWidthsAndTexCoords(u32 chain, float scale)
{
    const SurfaceChain::SurfaceChainSegment& segment = m_pChain->getSegment(chain);
    if (segment.head == SurfaceChain::EMPTY)
        return;
    const float length = scale * m_fTrailLength;
    const float invLength = length > MIN_LENGTH ? m_fInvTrailLength / scale : 0.0f;
    const float width = scale * m_StartWidths[chain];
    float widthChange = scale * m_EndWidths[chain] - width;
    // Widths stay as created when they do not change, or the trail has no length to spread a change over.
    const bool bKeepWidths = std::fabs(widthChange) < 1e-6f || !(length > MIN_LENGTH);
    if (!bKeepWidths)
        widthChange *= invLength;
    float distance = 0.0f;
    u32 slot = segment.head;
    for (u32 visited = 0; visited < m_pChain->getMaxElements(); ++visited) {
        Element& element = m_pChain->getElement(chain, slot);
        element.texCoord = distance * invLength;
        if (!bKeepWidths)
            element.width = width + widthChange * distance;
        if (slot == segment.tail)
            break;
        const u32 next = m_pChain->nextSlot(slot);
        distance += (m_pChain->getElement(chain, next).position - element.position).length();
        slot = next;
    }
}

void Ribbon::updateTrail(u32 chain, float scale, float dt)
{
    Node* const node = m_Nodes[chain];
    const Math::Vector3 position = node->getDerivedPosition();
    const Math::Vector3 zAxis = node->getDerivedOrientation().zAxis();
    fadeColours(chain, dt);
    const bool bStill = position == m_LastPositions[chain] && (m_bFaceCamera || zAxis == m_LastZAxes[chain]);
    if (bStill)
        return;
    m_LastPositions[chain] = position;
    m_LastZAxes[chain] = zAxis;
    m_pChain->markContentDirty();

    SurfaceChain::SurfaceChainSegment& segment = m_pChain->getSegment(chain);
    if (segment.head == SurfaceChain::EMPTY)
        return;
    Element& head = m_pChain->getElement(chain, segment.head);
    const float elementLength = scale * m_fElementLength;
    // Without a second element or a length to step by, only the head follows.
    if (segment.count < 2 || !(elementLength > MIN_LENGTH)) {
        head.position = position;
        head.normal = zAxis;
        updateWidthsAndTexCoords(chain, scale);
        return;
    }

    const float squaredLength = scale * scale * m_fSquaredElementLength;
    // One pass lays at most a ring's worth of elements: a longer jump would
    // only lay elements that drop off the tail again.
    const u32 maxPasses = m_pChain->getMaxElements();
    for (u32 pass = 0; pass < maxPasses; ++pass) {
        const u32 headSlot = segment.head;
        Element& current = m_pChain->getElement(chain, headSlot);
        const Element& behind = m_pChain->getElement(chain, m_pChain->nextSlot(headSlot));
        Math::Vector3 gap = position - behind.position;
        bool bDone = gap.squaredLength() < squaredLength;
        if (bDone) {
            current.position = position;
            current.normal = zAxis;
        } else {
            current.position = behind.position + gap * (elementLength / gap.length());
            Element element;
            element.position = position;
            element.normal = zAxis;
            element.width = scale * m_StartWidths[chain];
            element.texCoord = 0.0f;
            element.setColour(m_StartColours[chain]);
            m_pChain->addChainElement(chain, element);
            gap = position - m_pChain->getElement(chain, headSlot).position;
            bDone = gap.squaredLength() < squaredLength;
        }
        // A full ring pulls its tail forward by what the head segment grew,
        // so the trail keeps its length.
        if (m_pChain->nextSlot(segment.tail) == segment.head) {
            Element& tail = m_pChain->getElement(chain, segment.tail);
            const Element& beforeTail = m_pChain->getElement(chain, m_pChain->previousSlot(segment.tail));
            const Math::Vector3 last = tail.position - beforeTail.position;
            const float lastLength = last.length();
            if (lastLength > MIN_LENGTH)
                tail.position = beforeTail.position + last * ((elementLength - gap.length()) / lastLength);
        }
        if (bDone)
            break;
    }
    updateWidthsAndTexCoords(chain, scale);
}

} // namespace Core
