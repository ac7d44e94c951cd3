// The settable properties of a sound source, one line each: getter, setter,
// value type, setter's argument type, the kind of source that has it (a
// device-speaker source answers 0 and refuses the listener's ones), member,
// OpenAL parameter. The getters answer the stored member; a setter stores
// its value, then sends it.
#ifndef VEK_LIB_OPENAL_DEVICE_VEK_OPENAL_SOURCE_PROPERTIES_H
#define VEK_LIB_OPENAL_DEVICE_VEK_OPENAL_SOURCE_PROPERTIES_H

// Expands a caller-supplied macro X once per property, thirteen times, so that a step needed for
// each property is written once. The caller defines X with seven parameters, expands the list and
// undefines X; a new column must therefore be added to each such macro as well. Value type and
// argument type differ only in the three vector rows, where the setter takes a const reference.
// Volume, pitch and looping belong to SoundSource, the other ten to SoundSourceForListener. A type
// containing a comma would split into two macro arguments, and each row but the last must end in a
// backslash.
#define VEK_OPENAL_SOURCE_PROPERTIES(X)                                                                           \
    X(getSoundSourceVolume, setSoundSourceVolume, float, float, SoundSource, m_volume, AL_GAIN)                  \
    X(getSoundSourcePitch, setSoundSourcePitch, float, float, SoundSource, m_pitch, AL_PITCH)                    \
    X(getSoundSourceLoop, setSoundSourceLoop, bool_t, bool_t, SoundSource, m_loop, AL_LOOPING)                   \
    X(getSoundSourcePosition, setSoundSourcePosition, Vector3<float>, const Vector3<float>&,                     \
      SoundSourceForListener, m_position, AL_POSITION)                                                           \
    X(getSoundSourceVelocity, setSoundSourceVelocity, Vector3<float>, const Vector3<float>&,                     \
      SoundSourceForListener, m_velocity, AL_VELOCITY)                                                           \
    X(getSoundSourceDirection, setSoundSourceDirection, Vector3<float>, const Vector3<float>&,                   \
      SoundSourceForListener, m_direction, AL_DIRECTION)                                                         \
    X(getSoundSourceInnerRadius, setSoundSourceInnerRadius, float, float, SoundSourceForListener, m_innerRadius, \
      AL_REFERENCE_DISTANCE)                                                                                     \
    X(getSoundSourceOuterRadius, setSoundSourceOuterRadius, float, float, SoundSourceForListener, m_outerRadius, \
      AL_MAX_DISTANCE)                                                                                           \
    X(getSoundSourceInnerConeAngle, setSoundSourceInnerConeAngle, float, float, SoundSourceForListener,          \
      m_innerConeAngle, AL_CONE_INNER_ANGLE)                                                                     \
    X(getSoundSourceOuterConeAngle, setSoundSourceOuterConeAngle, float, float, SoundSourceForListener,          \
      m_outerConeAngle, AL_CONE_OUTER_ANGLE)                                                                     \
    X(getSoundSourceRolloffFactor, setSoundSourceRolloffFactor, float, float, SoundSourceForListener,            \
      m_rolloffFactor, AL_ROLLOFF_FACTOR)                                                                        \
    X(getSoundSourceMinGain, setSoundSourceMinGain, float, float, SoundSourceForListener, m_minGain, AL_MIN_GAIN) \
    X(getSoundSourceMaxGain, setSoundSourceMaxGain, float, float, SoundSourceForListener, m_maxGain, AL_MAX_GAIN)

#endif
