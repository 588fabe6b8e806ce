#pragma once
// A one-field picture record that nothing makes; its key keeps the server's spelling.

#include "Platform/Foundation/Value.h"

#include <string>

class ImageModel {
public:
    std::string image_url;

    static ImageModel initWithCommentDictionary(const foundation::Json& dictionary)
    {
        return { foundation::textOf(dictionary, "imege_url") };
    }
};
