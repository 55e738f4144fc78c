// Video memory on the PC; resident with the feeder.
#include "platform/video.h"

#include "platform/dos/far_byte.h"

uint8_t video_read_byte(uint16_t segment, uint16_t offset) { return far_byte(segment, offset); }
