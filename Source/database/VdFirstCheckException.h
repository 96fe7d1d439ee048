#pragma once
// Thrown when the first check of a database found what stands in the way of its conversion.

#include "VdUTF8ConversionException.h"

class VdFirstCheckException : public VdUTF8ConversionException
{
public:
    using VdUTF8ConversionException::VdUTF8ConversionException;
};
