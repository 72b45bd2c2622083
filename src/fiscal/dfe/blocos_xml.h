#pragma once

// Makes libxml2 keep, in each thread, the small blocks of the documents it frees for the next
// ones (see blocos_xml.cpp). Installed once by InicializarLibXml2, before anything else of it.
void InstalarBlocosXml();
