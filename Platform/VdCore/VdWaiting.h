#pragma once
// The wait cursor of the suite's core library: shown while the object lives.
// Objects nest; each one takes back only its own cursor. Without a GUI (a
// worker thread, a program without an application object) nothing is shown.

class VdWaiting
{
public:
    VdWaiting();
    ~VdWaiting();

    VdWaiting(const VdWaiting&) = delete;
    VdWaiting& operator=(const VdWaiting&) = delete;

private:
    bool m_shown = false;
};
