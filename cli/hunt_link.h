#pragma once

#include <string>
#include <string_view>

namespace Scanfill {

// The link to the page with `data` in place of data.txt: the page's address, then "#data=" and
// the bytes as the page reads a link's fragment (site/page_controls.js), compressed in the
// zlib format ("deflate" to the browser's DecompressionStream) and written in base64url without
// padding.
std::string pageLink(const std::string& page, std::string_view data);

// The zlib stream of `bytes`: its two-byte header, the bytes in stored (uncompressed) deflate
// blocks, and their Adler-32 checksum. The polygons a link carries are a few dozen bytes, which
// compression would hardly shorten, and stored blocks need no compressor.
std::string zlibStored(std::string_view bytes);

// Bytes in base64url (RFC 4648, section 5), without padding.
std::string base64Url(std::string_view bytes);

}  // namespace Scanfill
