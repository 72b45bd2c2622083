#pragma once

// The field rule under the MDF-e writers (the manifest and the event request) and the policy by
// which the described groups (fiscal/dfe/grupo_descrito.h) write and read an MDF-e field.
//
// Every element goes through one rule (kind, field id, tag, minimum and maximum size, occurrence,
// value, description): the common layer's formatting and checks, each broken rule an alert and
// never a stop. Elements are libxml2 nodes of the writer's own document, so the tree can be
// checked against the schema and signed where it stands.

#include "fiscal/dfe/decimal.h"
#include "fiscal/dfe/grupo_descrito.h"
#include "fiscal/dfe/tipo_campo.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/mdfe/model/mdfe.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace mdfe {

// The kinds of the MDF-e layout tables under the common layer's names.
constexpr TpcnTipoCampo tcStr = ctTexto;
constexpr TpcnTipoCampo tcInt = ctInteiro;
constexpr TpcnTipoCampo tcDat = ctData;
constexpr TpcnTipoCampo tcDatHor = ctDataHora;
constexpr TpcnTipoCampo tcEsp = ctDigitos;
constexpr TpcnTipoCampo tcDe2 = ctDec2;
constexpr TpcnTipoCampo tcDe3 = ctDec3;
constexpr TpcnTipoCampo tcDe4 = ctDec4;
constexpr TpcnTipoCampo tcDe6 = ctDec6;

inline const char* const kMsgLimite = "Número de ocorrências maior que o máximo permitido - Máximo ";

struct TMDFeXmlWriterOptions : TZEDiXmlWriterOptions
{
    bool AjustarTagNro = true;
    bool NormatizarMunicipios = false;
    QString PathArquivoMunicipios;
    TpcnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    bool ValidarInscricoes = false;
};

class TMDFeCampos : public TZEDiXmlWriter
{
public:
    TMDFeCampos();

    // What the conditions of the described groups look at: the run's layout version, its version
    // number and the document written (none for an event request).
    TVersaoMDFe VersaoDF = ve300;
    double VersaoNumero = 3.0;
    const TMDFe* Manifesto = nullptr;
    bool Versao300() const { return VersaoDF == ve300; }
    // The technical responsible's security code and the key of the run, for its hash.
    int IdCSRT = 0;
    QString CSRT;
    QString Chave;

    xmlDoc* doc() const;
    // Empties the tree and the alerts.
    void Reiniciar();
    // Puts `raiz` in place as the document's root; the old tree is freed.
    void DefinirRaiz(xmlNode* raiz);
    // The tree as UTF-8 text without an XML declaration.
    QString Texto() const;

    xmlNode* Grupo(const char* tag);
    static void Anexar(xmlNode* pai, xmlNode* filho)
    {
        if (pai && filho)
            xmlAddChild(pai, filho);
    }
    static void Atributo(xmlNode* no, const char* nome, const QString& valor);

    // The field rule; the element, or none for an optional empty value. A value holding
    // "<![CDATA[" becomes a CDATA section.
    xmlNode* Campo(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                   int ocorrencia, const QVariant& valor, const char* descricao = "",
                   bool limparTexto = true);
    // The CNPJ (14 digits, or any other than 11) or the CPF of a party.
    xmlNode* CampoCNPJCPF(const char* idCNPJ, const char* idCPF, const QString& documento, int ocorrencia = 1,
                          bool zeros = true);
    // A Brazilian company's CNPJ: digits, 14 of them, checked.
    xmlNode* CampoCNPJ(const char* id, const QString& cnpj, bool obrigatorio);
    // An element written as it stands: no rule, no alert.
    xmlNode* Simples(const char* tag, const QString& texto);
    void Alerta(const QString& id, const QString& tag, const QString& descricao, const QString& mensagem)
    {
        wAlerta(id, tag, descricao, mensagem);
    }
    void AlertaLimite(const char* id, const char* tag, int limite);

    // A date-time with the UTC offset: its own when it was read with one, else the one the run's
    // time-zone setting gives for the state.
    QString DataHoraZonada(const QDateTime& d, int codigoUF) const;
    // Puts every element of the tree in the namespace it inherits, so the tree itself can be
    // checked against a schema and canonicalised (the serialiser does it only in the text).
    static void HerdarNamespaces(xmlNode* raiz);
    // The Signature element of a signature's texts.
    xmlNode* GerarSignature(const TSignature& assinatura);

    bool GerarXml() override { return true; }

protected:
    std::unique_ptr<TZEDiXmlWriterOptions> CreateOptions() override
    {
        return std::make_unique<TMDFeXmlWriterOptions>();
    }
};

// Reading: elements by local name in any namespace, texts trimmed.
namespace leitura {
xmlNode* Filho(xmlNode* pai, const char* nome);
std::vector<xmlNode*> Filhos(xmlNode* pai, const char* nome);
QString Conteudo(xmlNode* no);
QString Texto(xmlNode* pai, const char* nome);
int Inteiro(xmlNode* pai, const char* nome);
double Decimal(xmlNode* pai, const char* nome);
// The same reading into an exact decimal: the text's own digits, no binary fraction between.
dfe::Decimal DecimalExato(xmlNode* pai, const char* nome);
// Date or date-time in the layout's ISO form; an offset read stays with the value.
QDateTime DataHora(xmlNode* pai, const char* nome);
QString CNPJCPF(xmlNode* pai);
bool Atributo(xmlNode* no, const char* nome, QString& valor);
// A Signature element's texts (nothing for none).
void Assinatura(xmlNode* sig, TSignature& s);
// An infProt element of an authorisation protocol (nothing for none).
void Protocolo(xmlNode* infProt, TProcDFe& p);
[[noreturn]] void CodigoDesconhecido(const char* tag, const QString& texto);
// A code read through its table: an element holding a code the table does not know stops the
// reading naming the element and the value, instead of becoming the table's first member.
template <typename E> E Codigo(xmlNode* pai, const char* tag, E (*conversao)(bool&, const QString&))
{
    const QString texto = Texto(pai, tag);
    bool ok = true;
    const E membro = conversao(ok, texto);
    if (!ok && !texto.isEmpty())
        CodigoDesconhecido(tag, texto);
    return membro;
}
} // namespace leitura

// How a described MDF-e group writes and reads a field.
struct PoliticaMDFe
{
    using Escritor = TMDFeCampos;

    static xmlNode* CriarGrupo(Escritor& w, const char* tag) { return w.Grupo(tag); }
    static void Anexar(Escritor&, xmlNode* pai, xmlNode* filho) { Escritor::Anexar(pai, filho); }
    template <class T> static xmlNode* Escrever(Escritor& w, const CampoDescrito& c, const T& valor)
    {
        return w.Campo(static_cast<TpcnTipoCampo>(c.tipo), c.id, c.tag, c.minimo, c.maximo, c.ocorrencia,
                       paraVariant(valor), c.descricao);
    }
    // An exact amount goes to the rule as the text of its own places, rounded once (halves away
    // from zero); the rule's number of that text is the same figure again.
    static xmlNode* Escrever(Escritor& w, const CampoDescrito& c, const dfe::Decimal& valor)
    {
        const auto tipo = static_cast<TpcnTipoCampo>(c.tipo);
        return w.Campo(tipo, c.id, c.tag, c.minimo, c.maximo, c.ocorrencia,
                       QString::fromStdString(valor.formatar(CasasDecimais(tipo))), c.descricao);
    }
    static void Ler(xmlNode* g, const CampoDescrito& c, QString& v) { v = leitura::Texto(g, c.tag); }
    static void Ler(xmlNode* g, const CampoDescrito& c, int& v) { v = leitura::Inteiro(g, c.tag); }
    static void Ler(xmlNode* g, const CampoDescrito& c, double& v) { v = leitura::Decimal(g, c.tag); }
    static void Ler(xmlNode* g, const CampoDescrito& c, dfe::Decimal& v)
    {
        v = leitura::DecimalExato(g, c.tag);
    }
    static void Ler(xmlNode* g, const CampoDescrito& c, QDateTime& v) { v = leitura::DataHora(g, c.tag); }
    static std::string Texto(xmlNode* g, const char* tag) { return leitura::Texto(g, tag).toStdString(); }
    static xmlNode* Filho(xmlNode* pai, const char* tag) { return leitura::Filho(pai, tag); }
    static std::vector<xmlNode*> Filhos(xmlNode* pai, const char* tag) { return leitura::Filhos(pai, tag); }
    [[noreturn]] static void CodigoInvalido(const char* tag, const std::string& texto)
    {
        leitura::CodigoDesconhecido(tag, QString::fromStdString(texto));
    }
    static void AlertaLimite(Escritor& w, const char* id, const char* tag, int limite)
    {
        w.AlertaLimite(id, tag, limite);
    }

private:
    static QVariant paraVariant(const std::string& v) { return QString::fromStdString(v); }
    static QVariant paraVariant(const QString& v) { return v; }
    static QVariant paraVariant(int v) { return v; }
    static QVariant paraVariant(double v) { return v; }
    static QVariant paraVariant(const QDateTime& v) { return v; }
};

template <class R> using GrupoMDFe = GrupoDescrito<PoliticaMDFe, R>;

// A coded field's two conversions as the described groups take them.
template <typename E> auto ParaTexto(QString (*f)(E))
{
    return [f](E v) { return f(v).toStdString(); };
}
template <typename E> auto DeTexto(E (*f)(bool&, const QString&))
{
    return [f](bool& ok, const std::string& t) { return f(ok, QString::fromStdString(t)); };
}

} // namespace mdfe
