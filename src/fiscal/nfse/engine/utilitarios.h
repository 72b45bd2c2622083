#pragma once

#include <QDateTime>
#include <QString>

// The small routines the engine and every provider layout share.

// "&", "<", ">", the double quote and "'" as their five entities.
QString EscaparTextoXml(const QString& texto);
// The five entities and "&bull;" back to their characters, in one pass: what a decoded entity
// yields is never decoded again ("&amp;bull;" gives "&bull;").
QString DesescaparTextoXml(const QString& texto);
// The content of the first CDATA section of a reply; else the escaped XML from the first "&lt;"
// to the next "<", unescaped; else the reply unchanged.
QString ExtrairConteudoEscapado(const QString& resposta);
// The text between "<name>" and "</name>" (no parsing: an opening tag with attributes misses).
QString ExtrairValorTag(const QString& nome, const QString& texto);
// Pads with `caractere` up to `tamanho`; never cuts.
QString CompletarString(const QString& texto, int tamanho, QChar caractere, bool esquerda);
int ContarOcorrencias(const QString& parte, const QString& texto);
QString FiltrarCaracteres(const QString& texto, const QString& permitidos);
bool PossuiAcentos(const QString& texto);
// Fortaleza's provider takes an individual's CPF in its CNPJ field, prefixed with "CPF".
QString AjustarDocumentoFortaleza(const QString& cidade, const QString& documento);
// Numeric ("&#n;") and the named references amp, lt, gt, nbsp and quot, in one pass; any other
// "&" (a number that names no character XML allows too) stays as written and the text after it
// is kept.
QString DecodificarEntidadesNFSe(const QString& texto);

double XmlParaFloat(const QString& texto);
// Two decimals, "." as the decimal point, no thousands separator.
QString FloatParaXml(double valor);
// Reads the xsd:dateTime forms the providers answer (also dd/mm/yyyy and AM/PM forms); the zone
// is ignored.
QDateTime ConverterXsdDateTime(const QString& texto);

// False when the text is not well-formed or nothing is selected; else the first node's value.
bool ObterValorXPath(const QString& xml, const QString& xpath, QString& valor);
// The first child of the SOAP Body; the input unchanged when there is none or it does not parse.
QString ExtrairCorpoSoap(const QString& xml);
// The XML of the first element of that name, in the root's namespace when it has one.
QString ObterXmlTagNFSe(const QString& xml, const QString& elemento);
// The root element alone, without the declaration and what lies outside it.
QString RemoverDeclaracaoXml(const QString& xml);
// Every element and attribute by its local name: prefixes and namespace declarations dropped.
QString RemoverNamespacesXml(const QString& xml);

// An XML text in Latin-1 bytes: a character Latin-1 cannot hold goes as a character reference
// ("&#8364;"), the same text to the reader's parser.
QByteArray BytesLatin1Xml(const QString& xml);

// The bytes of an XML text in the encoding its declaration names: ISO-8859-1 (`BytesLatin1Xml`)
// where it says so, else UTF-8.
QByteArray BytesDaDeclaracaoXml(const QString& xml);
// A value of the "Extras" list ("Nome=valor;Outro=valor"): names without regard to case, the
// first entry wins; a required empty value fails with EznNFSeCheckParams.
QString ObterParametroExtra(const QString& lista, const QString& nome, bool obrigatorio);
// A path (".tx2"/".txt") must exist; a text must carry "formato=tx2".
bool ValidarTx2(const QString& arquivoOuTexto);
bool CidadeAceitaMetodosDiretos(const QString& cidade);
void VerificarMetodoCompativel(const QString& cidade);

// Files and folders. Relative paths resolve against the program folder and then against the
// shipped NFS-e data folder ("nfse" beside the program, or the source tree's copy).
QString PastaDadosNFSe();
QString PreferirArquivoCustom(const QString& arquivo);
QString ExpandirPastaComBarra(const QString& pasta);
enum TipoArquivoNFSe { taEsquema = 0, taTemplate = 1, taImpressao = 2 };
QString LocalizarArquivoNFSe(const QString& pastaTemplates, const QString& pastaEsquemas,
                             const QString& cidade, const QString& colecao, const QString& arquivo, int tipo);
bool DiretorioExiste(const QString& caminho);
QString ObterDiretorioAtual();
QString IncluirBarraFinal(const QString& caminho);
QString ResolverCaminho(const QString& caminho);
QString ExpandirCaminhoGov(const QString& caminho);

// A text made safe as part of a file name: letters, digits, "-", "_" and "." only (others
// become "_"), never "." or ".." alone.
QString NomeArquivoSeguroNFSe(const QString& texto);
