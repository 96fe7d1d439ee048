#pragma once
// Thrown when the page size of a database is too small for the conversion.

#include "VdUTF8ConversionException.h"

class VdPageSizeCheckException : public VdUTF8ConversionException
{
public:
    using VdUTF8ConversionException::VdUTF8ConversionException;
};
