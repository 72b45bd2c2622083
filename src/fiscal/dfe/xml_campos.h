#pragma once

// The field-rule writer under the NF-e writer: every element goes through one rule (type, field
// id, tag, minimum and maximum size, occurrence, value, description) that formats the value, checks
// it and turns every broken rule into an alert instead of stopping. The elements are libxml2 nodes
// of one document owned here; texts are stored as text nodes, so the serialiser escapes them.

#include "fiscal/dfe/assinatura_xml.h"
#include "fiscal/dfe/data_hora.h"
#include "fiscal/dfe/decimal.h"
#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/dfe/xml_seguro.h"

#include <QString>

#include <libxml/dict.h>
#include <libxml/tree.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dfe {

// libxml2 takes its names and texts as unsigned bytes; ours are UTF-8 chars.
inline const xmlChar* X(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

enum TpcnTipoCampo {
    tcStr,
    tcInt,
    tcInt64,
    tcDat,
    tcDatHor,
    tcHor,
    tcDatBr,
    tcEsp,
    tcDe2,
    tcDe3,
    tcDe4,
    tcDe5,
    tcDe6,
    tcDe7,
    tcDe8,
    tcDe10,
    tcBool,
    tcStrRaw,
    tcNumStr
};

int casasDoTipo(TpcnTipoCampo tipo);

struct TZEDiXmlWriterOptions
{
    std::string DecimalChar = ".";
    bool SomenteValidar = false;
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool SuprimirDecimais = false;
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    std::string QuebraLinha = ";";
    // The offset of the date-times this run sets itself comes from here; a date-time read with
    // its offset keeps it.
    TTimeZoneConf TimeZoneConf;
};

class XmlCampos
{
public:
    explicit XmlCampos(TZEDiXmlWriterOptions& opcoes);

    std::vector<std::string> ListaDeAlertas;
    // "Too short" is raised from this many characters on (the older text generator: from one).
    int TamanhoMinimoParaAlerta = 2;

    // Empties the document and the alerts.
    void Reiniciar();
    xmlDoc* documento() const { return doc_.get(); }
    // The document as UTF-8 text, without an XML declaration; an empty element as "<tag/>", or
    // as "<tag></tag>" when `tagVaziaResumida` is off.
    std::string SaveToString(bool tagVaziaResumida = true) const;

    // A group element; the fields the writer adds next belong to it.
    xmlNode* CreateElement(const char* nome);
    void Anexar(xmlNode* pai, xmlNode* filho)
    {
        if (pai && filho)
            AnexarNo(pai, filho);
        if (pai)
            grupoAtual_ = pai;
    }
    // xmlAddChild for the common case, linked here: a node of the same document with no parent
    // and no siblings put after an element's last child, where no text is merged into another.
    // Every other case goes to xmlAddChild.
    static void AnexarNo(xmlNode* pai, xmlNode* filho)
    {
        xmlNode* ultimo = pai->last;
        if (pai->type != XML_ELEMENT_NODE || filho == pai || filho->parent || filho->prev || filho->next ||
            filho->doc != pai->doc || (filho->type != XML_ELEMENT_NODE && filho->type != XML_TEXT_NODE) ||
            (filho->type == XML_TEXT_NODE && ultimo && ultimo->type == XML_TEXT_NODE)) {
            xmlAddChild(pai, filho);
            return;
        }
        filho->parent = pai;
        if (ultimo) {
            ultimo->next = filho;
            filho->prev = ultimo;
        } else {
            pai->children = filho;
        }
        pai->last = filho;
    }
    static void SetAttribute(xmlNode* no, const char* nome, const std::string& valor);

    // The field rule; returns the element or none. Texts pass the text preparation unless
    // `prepararTexto` is off; an optional empty value gives none, a required empty value an
    // empty element.
    xmlNode* AddNode(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                     int ocorrencia, const std::string& valor, const char* descricao = "",
                     bool prepararTexto = true)
    {
        return campoDeTexto(tipo, id, tag, minimo, maximo, ocorrencia, valor, descricao, prepararTexto);
    }
    xmlNode* AddNode(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                     int ocorrencia, long long valor, const char* descricao = "");
    xmlNode* AddNode(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                     int ocorrencia, int valor, const char* descricao = "")
    {
        return AddNode(tipo, id, tag, minimo, maximo, ocorrencia, static_cast<long long>(valor), descricao);
    }
    xmlNode* AddNode(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                     int ocorrencia, const Decimal& valor, const char* descricao = "");
    xmlNode* AddNode(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                     int ocorrencia, const DataHora& valor, const char* descricao = "");
    // The codes of the common layer's tables come as Qt texts.
    xmlNode* AddNode(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                     int ocorrencia, const QString& valor, const char* descricao = "")
    {
        return AddNode(tipo, id, tag, minimo, maximo, ocorrencia, valor.toStdString(), descricao);
    }
    xmlNode* AddNode(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                     int ocorrencia, const char* valor, const char* descricao = "")
    {
        return campoDeTexto(tipo, id, tag, minimo, maximo, ocorrencia, valor, descricao, true);
    }

    // CNPJ (more than 11 digits or empty) or CPF of a party.
    xmlNode* AddNodeCNPJCPF(const char* idCNPJ, const char* idCPF, const std::string& valor,
                            bool obrigatorio = true, bool completarZeros = true);
    xmlNode* AddNodeCNPJ(const char* id, const std::string& valor, int codigoPais, bool obrigatorio);

    void wAlerta(std::string_view id, std::string_view tag, std::string_view mensagem,
                 std::string_view descricao);

    // With RegistrarCaminho on, each alert remembers the group being written when it was raised;
    // CaminhoDosAlertas then puts that group's path ("<det nItem=\"1\"><prod>") in place of the
    // template's %TAGNIVEL%, leaving out the groups whose opening text starts with one of `fora`.
    bool RegistrarCaminho = false;
    void CaminhoDosAlertas(const std::vector<std::string>& fora);

protected:
    TZEDiXmlWriterOptions& opcoes_;

private:
    // A new node of the document as libxml2's constructors make it (no parent, no children).
    xmlNode* novoNo(xmlElementType tipo, const xmlChar* nome);
    // A new element of the document, its name taken from the writer's dictionary.
    xmlNode* novoElemento(const char* nome);
    // A new text node holding `n` bytes of `texto`.
    xmlNode* novoTexto(const char* texto, std::size_t n);
    const xmlChar* nomeNoDicionario(const char* nome);

    // The field rule for a text, read where the caller keeps it: only a text that needs changing
    // is copied.
    xmlNode* campoDeTexto(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                          int ocorrencia, std::string_view valor, const char* descricao, bool prepararTexto);
    // `texto` is only read: it stays where the caller keeps it until the element holds its copy.
    xmlNode* finalizar(const char* id, const char* tag, int minimo, int maximo, int ocorrencia, bool vazio,
                       std::string_view texto, const char* descricao, bool prepararTexto,
                       std::string mensagem = {});

    struct LiberarDicionario
    {
        void operator()(xmlDict* d) const { xmlDictFree(d); }
    };
    // One dictionary of element names for every document this writer writes in turn: each
    // document holds a reference to it, so a name outlives the writer while a document uses it.
    std::unique_ptr<xmlDict, LiberarDicionario> nomes_;
    // The names asked for, by the address of the caller's text (the tags are literals): a hit is
    // confirmed by comparing the text, so another text at a reused address is looked up again and
    // takes the place. A table of open places, so the hundred-odd tags of a note never push one
    // another out; emptied when it fills up (callers that pass texts of their own).
    struct NomeGuardado
    {
        const char* texto = nullptr;
        const xmlChar* nome = nullptr;
    };
    static constexpr std::size_t kLugaresDeNomes = 512, kNomesAteEsvaziar = 384;
    std::array<NomeGuardado, kLugaresDeNomes> nomesGuardados_{};
    std::size_t nomesOcupados_ = 0;
    // The document freed as xmlFreeDoc frees it, its element and text nodes freed here (the
    // thousands of a note, in one pass).
    struct LiberarDocumento
    {
        void operator()(xmlDoc* doc) const;
    };
    std::unique_ptr<xmlDoc, LiberarDocumento> doc_;
    // libxml2's node callbacks (its debugging hook) were set when the document was begun: its own
    // constructors make the nodes then, so the callbacks see each one.
    bool nosAvisados_ = false;
    xmlNode* grupoAtual_ = nullptr;
    std::vector<std::pair<std::size_t, xmlNode*>> grupoDoAlerta_;
};

// The enveloped Signature element with the values of a signature record, for a document or an
// event written again after signing.
xmlNode* GerarElementoSignature(xmlDoc* doc, const Assinatura& assinatura);

// Trims, strips accents, collapses blanks and replaces line breaks, by the writer options.
std::string PrepararTexto(const std::string& texto, const TZEDiXmlWriterOptions& opcoes);
std::string Trim(const std::string& texto);
std::string SomenteNumeros(const std::string& texto);
// The ASCII digits and letters of a text, letters in upper case (the alphanumeric CNPJ).
std::string SomenteLetrasENumeros(const std::string& texto);

} // namespace dfe
