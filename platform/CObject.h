#pragma once
#include "WinTypes.h"

#include <string_view>

class CArchive;
class CObject;

// Run-time class information: the name and schema that object insertion writes into an
// archive, the base class for kind checks, and the factory that extraction creates with.
struct CRuntimeClass
{
    const char* m_lpszClassName;
    WORD m_wSchema;                      // 0xFFFF: not serializable
    CObject* (*m_pfnCreateObject)();     // null: not dynamically creatable
    const CRuntimeClass* m_pBaseClass;   // null for CObject

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    CObject* CreateObject() const;       // null when not creatable

    // The dynamically creatable classes by name, for archive extraction.
    static const CRuntimeClass* FromName(std::string_view name);
    static void Register(const CRuntimeClass* runtimeClass);
};

// Enters a class into the by-name registry when its translation unit starts.
struct CRuntimeClassRegistrar
{
    explicit CRuntimeClassRegistrar(const CRuntimeClass* runtimeClass)
    {
        CRuntimeClass::Register(runtimeClass);
    }
};

// The root of every object that an archive writes with its class record, or that an owning
// container deletes.
class CObject
{
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    bool IsKindOf(const CRuntimeClass* runtimeClass) const;

    static const CRuntimeClass runtimeClass;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::runtimeClass)

// In the class body: run-time class only / plus creation by name.
#define DECLARE_DYNAMIC(class_name)                                   \
public:                                                               \
    static const CRuntimeClass runtimeClass;                          \
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

#define DECLARE_DYNCREATE(class_name)                                 \
    DECLARE_DYNAMIC(class_name)                                       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// In one source file of the class.
#define IMPLEMENT_DYNAMIC(class_name, base_name)                      \
    const CRuntimeClass class_name::runtimeClass = {                  \
        #class_name, 0xFFFF, nullptr, RUNTIME_CLASS(base_name)};

#define IMPLEMENT_SERIAL(class_name, base_name, schema)               \
    CObject* class_name::CreateObject() { return new class_name; }    \
    const CRuntimeClass class_name::runtimeClass = {                  \
        #class_name, schema, &class_name::CreateObject, RUNTIME_CLASS(base_name)}; \
    static const CRuntimeClassRegistrar registrar_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNCREATE(class_name, base_name) IMPLEMENT_SERIAL(class_name, base_name, 0xFFFF)
