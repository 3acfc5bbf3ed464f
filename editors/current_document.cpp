/*
 * Asks the document manager anew on each call; without a manager there is no document.
 */
#include "editors/current_document.h"

#include "platform/doc_manager.h"

CTorviaDoc* CurrentDocument() {
    platform::CDocManager* manager = platform::CDocManager::Instance();
    return manager ? static_cast<CTorviaDoc*>(manager->GetFirstDocument()) : nullptr;
}
