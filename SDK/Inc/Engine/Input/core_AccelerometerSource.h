#pragma once
// Where accelerometer readings come from: the device's sensor through SDL2
// (SDLAccelerometer) or a list of readings given in advance
// (ScriptedAccelerometer) for tests and headless runs. Readings are in units
// of gravity along the device's axes: x to the right, y up the screen, z out
// of the screen; a device lying face up reads (0, 0, -1).
#include <vector>

#include "Tier0/Math/math_Vector3.h"

namespace Core {

class AccelerometerSource
{
public:
    virtual ~AccelerometerSource() = default;
    // The current reading; false when there is none.
    virtual bool Read(Math::Vector3& reading) = 0;
};

// Hands out its readings in order, one a read; then there are none.
class ScriptedAccelerometer : public AccelerometerSource
{
public:
    void Add(const Math::Vector3& reading) { m_Readings.push_back(reading); }
    bool Read(Math::Vector3& reading) override;
    size_t GetRemaining() const { return m_Readings.size() - m_nNext; }

private:
    std::vector<Math::Vector3> m_Readings;
    size_t m_nNext = 0;
};

// The first accelerometer SDL knows (phones, tablets, some laptops); without
// one every read is false. Opening it starts SDL's sensor subsystem, which
// the destructor stops again.
class SDLAccelerometer : public AccelerometerSource
{
public:
    SDLAccelerometer();
    ~SDLAccelerometer() override;
    SDLAccelerometer(const SDLAccelerometer&) = delete;
    SDLAccelerometer& operator=(const SDLAccelerometer&) = delete;

    bool IsPresent() const { return m_pSensor != nullptr; }
    bool Read(Math::Vector3& reading) override;

private:
    void* m_pSensor = nullptr; // the SDL_Sensor
    bool m_bSubsystem = false;
};

} // namespace Core
