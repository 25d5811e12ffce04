#pragma once
// The base of the objects that a grid cell holds (the row objects of the task grids): the cell that
// holds one owns it and destroys it through this virtual destructor; a class test is a dynamic_cast.

class TObject {
public:
    virtual ~TObject() = default;
};
