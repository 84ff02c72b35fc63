/*
 * Only registers the kind; the empty operation itself sits inline in the header.
 */
#include "ui/btn_url.h"

ENGINE_REGISTER(BtnUrl, engine::Component)
