#pragma once

// The two small interfaces every typed value carries: what kind of value it is (a type code)
// and how it formats itself for one conversion spec of the formatting engine.

#include "platform/text/String.h"

// Type codes as GetTypeCode answers them.
enum : int {
    TYPE_TEXT = 1,
    TYPE_INT = 2,
    TYPE_LONG = 4,
    TYPE_DATE = 6,
    TYPE_TIME = 7,
    TYPE_NUM0 = 8, // 8 + decimals, up to TYPE_NUM6
    TYPE_NUM1 = 9,
    TYPE_NUM2 = 10,
    TYPE_NUM3 = 11,
    TYPE_NUM4 = 12,
    TYPE_NUM5 = 13,
    TYPE_NUM6 = 14,
    TYPE_BOOL = 15,
    TYPE_ORGNO = 16,
    TYPE_DATETIME = 18,
};

class CPTypeInfo
{
public:
    CPTypeInfo() = default;
    CPTypeInfo(const CPTypeInfo&) {}
    CPTypeInfo& operator=(const CPTypeInfo&) { return *this; }
    virtual ~CPTypeInfo() = default;
    virtual bool QueryFlag() const { return false; }
    virtual int GetTypeCode() const = 0;
};

class CPFormatBaseClass
{
public:
    CPFormatBaseClass() = default;
    CPFormatBaseClass(const CPFormatBaseClass&) {}
    CPFormatBaseClass& operator=(const CPFormatBaseClass&) { return *this; }
    virtual ~CPFormatBaseClass() = default;
    // spec: the whole conversion spec from '%' to the letter; letter: its last character;
    // prefix: the character before the letter when it is one of "hlLqm" and the spec has at
    // least three characters, else a blank.
    virtual CString FormatForSpec(const char* spec, int specLength, char letter, char prefix) const = 0;
};
