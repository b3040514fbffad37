// The accelerometer sources: scripted readings, and SDL2's sensor API.
#include <SDL.h>

#include "Engine/Input/core_AccelerometerSource.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

bool ScriptedAccelerometer::Read(Math::Vector3& reading)
{
    if (m_nNext >= m_Readings.size())
        return false;
    reading = m_Readings[m_nNext++];
    return true;
}

SDLAccelerometer::SDLAccelerometer()
{
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        Utils::LogError("SDLAccelerometer: no sensor subsystem [%s]", SDL_GetError());
        return;
    }
    m_bSubsystem = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL)
            continue;
        m_pSensor = SDL_SensorOpen(i);
        if (m_pSensor) {
            Utils::Log("SDLAccelerometer: reading [%s]", SDL_SensorGetDeviceName(i));
            return;
        }
    }
    Utils::Log("SDLAccelerometer: this device has no accelerometer");
}

SDLAccelerometer::~SDLAccelerometer()
{
    if (m_pSensor)
        SDL_SensorClose(static_cast<SDL_Sensor*>(m_pSensor));
    if (m_bSubsystem)
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool SDLAccelerometer::Read(Math::Vector3& reading)
{
    if (!m_pSensor)
        return false;
    SDL_SensorUpdate();
    float afValues[3] = {0.0f, 0.0f, 0.0f};
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(m_pSensor), afValues, 3) != 0)
        return false;
    // SDL reports m/s^2 with a device at rest pushed away from the earth; the
    // engine's readings are in gravities pulled towards it.
    const float fToGravities = -1.0f / float(SDL_STANDARD_GRAVITY);
    reading = Math::Vector3(afValues[0] * fToGravities, afValues[1] * fToGravities, afValues[2] * fToGravities);
    return true;
}

} // namespace Core
