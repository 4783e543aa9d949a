#pragma once

// The product's own pairs of a name and a content, the chooser of their names, and the help on label variables.

#include "products/sub_form.h"

namespace qm {

/// `getkey1` to `getkey15` are the names, `getkey16` to `getkey30` their contents.
class gooduser : public ProductSubForm {
public:
    explicit gooduser(Context& context);

private:
    void takeTemplate();

    std::vector<getkey*> names_;
};

/// Every pick sets the caller's `lcUdnname1` to `lcUdnname15` to the names of that template.
class samplein : public stdforms {
public:
    explicit samplein(Context& context);

protected:
    void init(const Values& arguments) override { pcondflag = stateGiven(arguments); }
};

class gooduserex : public stdforms {
public:
    explicit gooduserex(Context& context);
};

}  // namespace qm
