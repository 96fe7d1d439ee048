#pragma once
// The base library's progress sink: the plug-in importer and the project
// libraries report their progress through it. Texts are 8-bit strings of the
// machine's code page.

class VdProgMeter
{
public:
    virtual ~VdProgMeter() = default;

    virtual void setText(const char* text) = 0;
    virtual void setMaximum(int maximum) = 0;
    virtual void setTextAndValue(const char* text, int value) = 0;
    virtual void step() = 0;
};
