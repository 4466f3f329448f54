#pragma once
// The C routines the vendor's bus library exports, as this program calls them.
#include <cstdint>

#ifdef _WIN32
#define ORVO_VENDOR_CALL __stdcall
#else
#define ORVO_VENDOR_CALL
#endif

namespace orvo::vendor {

extern "C" {
using KLOpenComFn = std::int16_t(ORVO_VENDOR_CALL*)(std::int16_t port, std::int32_t speed,
                                                    std::int16_t mode);
using KLCloseComFn = void(ORVO_VENDOR_CALL*)();
using KLSysinitFn = std::int16_t(ORVO_VENDOR_CALL*)(std::int16_t parameter);
using KLReadIDFn = std::int32_t(ORVO_VENDOR_CALL*)(std::int16_t index);
using KLReadAddressFn = std::int16_t(ORVO_VENDOR_CALL*)(std::int16_t index);
// `value` heads an array of 256 doubles (function 260 fills more than the first).
using KLTransmitFn = std::int16_t(ORVO_VENDOR_CALL*)(std::int16_t address, std::int16_t function,
                                                     std::int16_t* busStatus, double* value,
                                                     std::int32_t* integer);
// `buffer` holds 1001 bytes.
using KLTransmitStringFn = std::int16_t(ORVO_VENDOR_CALL*)(std::int16_t address,
                                                           std::int16_t function,
                                                           std::int16_t* busStatus, char* buffer,
                                                           std::int32_t* count);
// Text routines fill a 256-byte buffer with a zero-terminated text.
using GetTextFn = void(ORVO_VENDOR_CALL*)(std::int32_t code, char* buffer);
using GetErrorMessageFLFn = void(ORVO_VENDOR_CALL*)(double value, char* buffer);
using GetVersionNumberFn = std::int16_t(ORVO_VENDOR_CALL*)();
using ConvertIntsToFloatFn = void(ORVO_VENDOR_CALL*)(std::int32_t first, std::int32_t second,
                                                     float* value);
using ConvertFloatToIntsFn = void(ORVO_VENDOR_CALL*)(float value, std::int32_t* first,
                                                     std::int32_t* second);
using ConvertIntsToDateFn = void(ORVO_VENDOR_CALL*)(std::int32_t first, std::int32_t second,
                                                    double* date);
// `count` carries the array's capacity in and the number of ports found out.
using SearchForComPortsFn = void(ORVO_VENDOR_CALL*)(std::int16_t* ports, std::int16_t* count);
}

}  // namespace orvo::vendor
