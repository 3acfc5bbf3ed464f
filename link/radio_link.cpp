/*
 * Holds the one RadioLink as a function-local static, which the language constructs once even when
 * threads race.
 */
#include "link/radio_link.h"

RadioLink& TheRadioLink() {
    static RadioLink link;
    return link;
}
