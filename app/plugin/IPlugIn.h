#pragma once

class IPlugInHost;

// A plug-in as the host calls it.
class IPlugIn
{
public:
    virtual ~IPlugIn() = default;
    // The plug-in's own resources (prompts and tooltips).
    virtual void* GetResourceModule() = 0;
    virtual int GetCommandStringId() = 0;
    // The top-level menu position the plug-in's command goes into.
    virtual int GetMenuPosition() = 0;
    virtual bool IsCommandEnabled(IPlugInHost* host) = 0;
    virtual void Execute(IPlugInHost* host) = 0;
};
