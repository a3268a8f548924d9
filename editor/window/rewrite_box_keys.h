#pragma once

#include <QKeySequence>

#include <vector>

// The Rewrite box's keys, in the order of its buttons: the box takes each
// button's key from here, and Help > Keys lists them from here, so that the
// list cannot leave one out.
struct RewriteBoxKey {
    const char *name; // the button's object name
    const char *text; // what it does, as Help > Keys says it
    QKeySequence key;
    QKeySequence alternative = {};
};

const std::vector<RewriteBoxKey> &rewriteBoxKeys();
const RewriteBoxKey &rewriteBoxKey(const char *name);
