#pragma once

// The NF-e groups described once (fiscal/dfe/grupo_descrito.h): the writer writes them and the
// reader reads them by walking the same descriptions.

#include "fiscal/dfe/grupo_descrito.h"
#include "fiscal/nfe/model/nfe_imposto.h"
#include "fiscal/nfe/model/nfe_total.h"
#include "fiscal/nfe/xml/leitura_xml.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <QString>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace nfe {

// How the NF-e writes and reads a described field: through its exact-decimal field rule, with
// the run's percent form (two or four places by layout version) where a field asks for it.
struct PoliticaNFe
{
    using Escritor = TNFeXmlWriter;

    static xmlNode* CriarGrupo(Escritor& w, const char* tag) { return w.CreateElement(tag); }
    static void Anexar(Escritor& w, xmlNode* pai, xmlNode* filho) { w.Anexar(pai, filho); }
    template <class T> static xmlNode* Escrever(Escritor& w, const CampoDescrito& c, const T& valor)
    {
        const TpcnTipoCampo tipo = c.percentual ? w.TipoPercentual : static_cast<TpcnTipoCampo>(c.tipo);
        const int maximo = c.percentual ? (w.UsarQuatroDecimais ? 7 : 5) : c.maximo;
        return w.AddNode(tipo, c.id, c.tag, c.minimo, maximo, c.ocorrencia, valor, c.descricao);
    }
    static void Ler(xmlNode* g, const CampoDescrito& c, Decimal& v)
    {
        v = leitura::Dec(g, c.tag, std::max(4, casasDoTipo(static_cast<TpcnTipoCampo>(c.tipo))));
    }
    static void Ler(xmlNode* g, const CampoDescrito& c, std::string& v) { v = leitura::Str(g, c.tag); }
    static void Ler(xmlNode* g, const CampoDescrito& c, int& v) { v = leitura::Int(g, c.tag); }
    static void Ler(xmlNode* g, const CampoDescrito& c, DataHora& v) { v = leitura::Data(g, c.tag); }
    static std::string Texto(xmlNode* g, const char* tag) { return leitura::Str(g, tag); }
    static xmlNode* Filho(xmlNode* pai, const char* tag) { return leitura::Filho(pai, tag); }
    [[noreturn]] static void CodigoInvalido(const char* tag, const std::string& texto)
    {
        Falhar("Node <" + std::string(tag) + "> com conteúdo inválido. " + texto);
    }
};

template <class R> using GrupoNFe = GrupoDescrito<PoliticaNFe, R>;

// The form of an item's PIS or COFINS by its situation code: "01" and "02" by rate, "03" by
// quantity, "04" to "09" (as texts compare) not taxed, any other the "other" form.
enum class FormaContribuicao { Aliq, Qtde, NT, Outr };
FormaContribuicao FormaDoCST(std::string_view cst);
// The codes whose group is written on an NFC-e even when every value is zero: "04" to "09", "49"
// and "99".
bool CSTEspecial(std::string_view cst);

// The code text of a table value, for the first `N` values converted once: the forms of a group
// each ask for the code of every item, and the common layer's tables answer in Qt texts. Other
// values go to the table each time.
template <typename E, QString (*paraTexto)(E), int N> std::string CodigoGuardado(E valor)
{
    static const auto textos = [] {
        std::array<std::string, N> t;
        for (int i = 0; i < N; ++i)
            t[static_cast<std::size_t>(i)] = paraTexto(static_cast<E>(i)).toStdString();
        return t;
    }();
    const int i = static_cast<int>(valor);
    return i >= 0 && i < N ? textos[static_cast<std::size_t>(i)] : paraTexto(valor).toStdString();
}

// Taxes of an item.
const GrupoNFe<TICMS>& GrupoICMS();
const GrupoNFe<TIPI>& GrupoIPI();
const GrupoNFe<TISSQN>& GrupoISSQN();
const GrupoNFe<TII>& GrupoII();
const GrupoNFe<TPIS>& GrupoPIS();
const GrupoNFe<TCOFINS>& GrupoCOFINS();
const GrupoNFe<TPISST>& GrupoPISST();
const GrupoNFe<TCOFINSST>& GrupoCOFINSST();
const GrupoNFe<TICMSUFDest>& GrupoICMSUFDest();
const GrupoNFe<TgIS>& GrupoIS();
const GrupoNFe<TIBSCBS>& GrupoIBSCBS();
// Totals.
const GrupoNFe<TICMSTot>& GrupoICMSTot();
const GrupoNFe<TISSQNtot>& GrupoISSQNtot();
const GrupoNFe<TretTrib>& GrupoRetTrib();
const GrupoNFe<TISTot>& GrupoISTot();
const GrupoNFe<TIBSCBSTot>& GrupoIBSCBSTot();

} // namespace nfe
