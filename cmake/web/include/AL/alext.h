/* The part of OpenAL Soft's extension header the engine uses (the loopback
   device, ALC_SOFT_loopback), for the browser build: emscripten's OpenAL has
   no extension header and offers no loopback device, which the engine then
   reports as unavailable. */
#ifndef TG_WEB_ALEXT_H
#define TG_WEB_ALEXT_H

#include <AL/alc.h>

#ifndef ALC_SOFT_loopback
#define ALC_SOFT_loopback 1
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_STEREO_SOFT 0x1501
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#endif
