#pragma once

// What the CT-e group descriptions share: the conditions on the run (layout version, document
// kind), the coded-field adapters of the common layer's tables, and the items whose value the
// writer transforms (digits, access keys, CNPJ or CPF, IE, zoned date-times) or checks after
// writing (states, municipalities, keys, repetition limits).

#include "fiscal/cte/xml/grupos_cte.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/validacoes.h"

#include <QString>

#include <functional>
#include <string>

namespace cte::desc {

using W = TCTeXmlWriter;
template <class R> using G = GrupoCTe<R>;
template <class R> using Cond = typename G<R>::Condicao;
inline constexpr int REQ = 1;
inline constexpr int OPT = 0;

// Conditions on the run.
inline bool v2(const W& w)
{
    return w.Versao(ve200);
}
inline bool v3(const W& w)
{
    return w.Versao(ve300);
}
inline bool v4(const W& w)
{
    return w.Versao(ve400);
}
inline bool v3ou4(const W& w)
{
    return w.DesdeVersao3();
}
inline bool ehCTe(const W& w)
{
    return w.Modelo(moCTe);
}
inline bool ehOS(const W& w)
{
    return w.Modelo(moCTeOS);
}
inline bool ehGTVe(const W& w)
{
    return w.Modelo(moGTVe);
}
inline bool ehSimp(const W& w)
{
    return w.Modelo(moCTeSimp);
}
template <class R> Cond<R> Se(bool (*f)(const W&))
{
    return [f](const W& w, const R&) { return f(w); };
}

inline bool Branco(const std::string& s)
{
    return dfe::Trim(s).empty();
}

// Coded fields of the common layer's tables (Qt texts) as the descriptions take them.
#define CTE_DFE_CODIGO(ToStr, StrTo)                                                                         \
    [](auto v) { return (ToStr)(v).toStdString(); },                                                         \
        [](bool& ok, const std::string& t) { return (StrTo)(ok, QString::fromStdString(t)); }
#define CTE_DFE_CODIGO_EXATO(ToStr, StrTo)                                                                   \
    [](auto v) { return (ToStr)(v).toStdString(); }, [](bool& ok, const std::string& t) {                    \
        ok = true;                                                                                           \
        return (StrTo)(QString::fromStdString(t));                                                           \
    }

// A text member written through `transformar` (digits, key characters) and read back as written.
template <class R, class A, class F>
void Transformado(G<R>& g, A acesso, CampoDescrito c, F transformar, Cond<R> quando = {})
{
    g.Proprio(
        [=](W& w, xmlNode* pai, const R& r) {
            if (!quando || quando(w, r))
                w.Anexar(pai, PoliticaCTe::Escrever(w, c, std::string(transformar(acesso(r)))));
        },
        [=](xmlNode* no, R& r) { PoliticaCTe::Ler(no, c, acesso(r)); });
}

// Only the digits of a text (numbers, telephones).
template <class R, class A> void Digitos(G<R>& g, A acesso, CampoDescrito c, Cond<R> quando = {})
{
    Transformado(
        g, acesso, c, [](const std::string& s) { return dfe::SomenteNumeros(s); }, std::move(quando));
}

// An access key: its digits and the letters of an alphanumeric CNPJ; a key that fails its check
// raises "Conteúdo inválido" with `descricaoAlerta` (and `idAlerta`, when the layout gives the check
// an id of its own).
template <class R, class A>
void Chave(G<R>& g, A acesso, CampoDescrito c, const char* descricaoAlerta, Cond<R> quando = {},
           const char* idAlerta = nullptr)
{
    g.Proprio(
        [=](W& w, xmlNode* pai, const R& r) {
            if (quando && !quando(w, r))
                return;
            const std::string chave = dfe::SomenteLetrasENumeros(acesso(r));
            w.Anexar(pai, PoliticaCTe::Escrever(w, c, chave));
            w.Invalido(!chave.empty() && !dfe::ValidarChave(chave), idAlerta ? idAlerta : c.id, c.tag,
                       descricaoAlerta);
        },
        [=](xmlNode* no, R& r) { PoliticaCTe::Ler(no, c, acesso(r)); });
}

// The CNPJ or CPF of a party, by the country of its address (`pais`; Brazil when not given).
template <class R, class A>
void CNPJCPF(G<R>& g, A acesso, const char* idCNPJ, const char* idCPF, std::function<int(const R&)> pais = {})
{
    g.Proprio(
        [=](W& w, xmlNode* pai, const R& r) {
            w.Anexar(pai, w.GerarCNPJCPF(idCNPJ, idCPF, acesso(r), pais ? pais(r) : 1058));
        },
        [=](xmlNode* no, R& r) {
            const std::string v = dfe::leitura::CNPJCPF(no);
            if (!v.empty())
                acesso(r) = v;
        });
}

// The CNPJ of a Brazilian party, required, with its check.
template <class R, class A> void CNPJ(G<R>& g, A acesso, const char* id)
{
    g.Proprio(
        [=](W& w, xmlNode* pai, const R& r) { w.Anexar(pai, w.AddNodeCNPJ(id, acesso(r), 1058, true)); },
        [=](xmlNode* no, R& r) {
            if (dfe::leitura::Filho(no, "CNPJ"))
                acesso(r) = dfe::leitura::Str(no, "CNPJ");
        });
}

// The IE of a party, checked against the state `uf` gives.
template <class R, class A, class U> void IE(G<R>& g, A acesso, U uf)
{
    g.Proprio([=](W& w, xmlNode* pai, const R& r) { w.Anexar(pai, w.GerarIE(acesso(r), uf(r))); },
              [=](xmlNode* no, R& r) {
                  if (dfe::leitura::Filho(no, "IE"))
                      acesso(r) = dfe::leitura::Str(no, "IE");
              });
}

// A date-time with the UTC offset of the issuer's state (25 characters).
template <class R, class A> void DataComFuso(G<R>& g, A acesso, CampoDescrito c, Cond<R> quando = {})
{
    g.Proprio(
        [=](W& w, xmlNode* pai, const R& r) {
            if (!quando || quando(w, r))
                w.Anexar(pai, PoliticaCTe::Escrever(
                                  w, c, acesso(r).vazia() ? std::string() : w.ComFuso(acesso(r))));
        },
        [=](xmlNode* no, R& r) { PoliticaCTe::Ler(no, c, acesso(r)); });
}

// "Conteúdo inválido" after a field, when `invalido` holds for its value.
template <class R, class A, class F>
void Conferir(G<R>& g, A acesso, F invalido, const char* id, const char* tag, const char* descricao,
              Cond<R> quando = {})
{
    g.Verificar([=](W& w, const R& r) {
        if (!quando || quando(w, r))
            w.Invalido(invalido(acesso(r)), id, tag, descricao);
    });
}
inline bool UFInvalida(const std::string& uf)
{
    return !dfe::ValidarUF(uf);
}
inline bool MunicipioInvalido(int cMun)
{
    return !dfe::ValidarMunicipio(cMun);
}

// The alert on a list with more entries than the layout allows (all of them are written).
template <class R, class A>
void Limite(G<R>& g, A lista, std::size_t maximo, const char* mostrado, const char* id, const char* tag,
            const char* descricao, Cond<R> quando = {})
{
    g.Verificar([=](W& w, const R& r) {
        if (!quando || quando(w, r))
            w.Limite(lista(r).Count(), maximo, mostrado, id, tag, descricao);
    });
}

// An item of the group's own that only reads (the writer has written it elsewhere).
template <class R> typename G<R>::EscritaPropria NadaEscreve()
{
    return [](W&, xmlNode*, const R&) {};
}

// The municipality, CEP and state of an address as the writer adjusts them (a foreign party's,
// the IBGE completion); the model keeps its own.
template <class R> void MunicipioCEPUF(G<R>& g, std::function<int(const R&)> pais)
{
    g.Proprio(
        [pais](W& w, xmlNode* pai, const R& r) {
            const auto l = w.AjustarMunicipioUF(r.cMun, r.xMun, r.UF, pais ? pais(r) : 1058);
            w.Anexar(pai, w.AddNode(tcInt, "C09", "cMun", 7, 7, REQ, l.cMun, "Código IBGE do município"));
            w.Invalido(!dfe::ValidarMunicipio(l.cMun), "C09", "cMun", "Código IBGE do município");
            w.Anexar(pai, w.AddNode(tcStr, "C10", "xMun", 2, 60, REQ, l.xMun, "Nome do município"));
            w.Anexar(pai, w.AddNode(tcInt, "C12", "CEP", 8, 8, REQ, r.CEP, "CEP"));
            w.Anexar(pai, w.AddNode(tcStr, "C11", "UF", 2, 2, REQ, l.UF, "Sigla da UF"));
            w.Invalido(!dfe::ValidarUF(l.UF), "C11", "UF", "Sigla da UF");
        },
        [](xmlNode* no, R& r) {
            PoliticaCTe::Ler(no, {"C09", "cMun", tcInt, 7, 7, REQ, ""}, r.cMun);
            PoliticaCTe::Ler(no, {"C10", "xMun", tcStr, 2, 60, REQ, ""}, r.xMun);
            PoliticaCTe::Ler(no, {"C12", "CEP", tcInt, 8, 8, REQ, ""}, r.CEP);
            PoliticaCTe::Ler(no, {"C11", "UF", tcStr, 2, 2, REQ, ""}, r.UF);
        });
}

// Street, number (adjusted by AjustarTagNro), complement and district. With `semNumeroEBairroNa4`
// the number and the district may be left out in layout 4.00 (the railway's address: its schema
// takes an address without them, and an empty element would have it refuse the document).
template <class R> void Logradouro(G<R>& g, bool semNumeroEBairroNa4 = false)
{
    const auto ocorrencia = [semNumeroEBairroNa4](const W& w) {
        return semNumeroEBairroNa4 && v4(w) ? OPT : REQ;
    };
    g.Campo(&R::xLgr, {"C05", "xLgr", tcStr, 2, 60, REQ, "Logradouro"});
    g.Proprio(
        [ocorrencia](W& w, xmlNode* pai, const R& r) {
            w.Anexar(pai, w.AddNode(tcStr, "C06", "nro", 1, 60, ocorrencia(w),
                                    dfe::ExecutarAjusteTagNro(w.Opcoes.AjustarTagNro, r.nro),
                                    "Número do Logradouro"));
        },
        [](xmlNode* no, R& r) {
            PoliticaCTe::Ler(no, {"C06", "nro", tcStr, 1, 60, REQ, ""}, r.nro);
        });
    g.Campo(&R::xCpl, {"C07", "xCpl", tcStr, 1, 60, OPT, "Complemento"});
    const CampoDescrito bairro{"C08", "xBairro", tcStr, 2, 60, REQ, "Bairro"};
    if (semNumeroEBairroNa4)
        g.Campo(&R::xBairro, bairro, {},
                [ocorrencia](const W& w, const R&, CampoDescrito& c) { c.ocorrencia = ocorrencia(w); });
    else
        g.Campo(&R::xBairro, bairro);
}

// Groups several descriptions use.
const G<TEndereco>& GrupoEndereco(const char* tag); // enderReme, enderExped, enderReceb, enderDest, enderToma
const G<TCompCollectionItem>& GrupoComp();
const G<TInfNFeCollectionItem>& GrupoInfNFe();
const G<TInfCarga>& GrupoInfCarga();
const G<TCobr>& GrupoCobr();
const G<TInfCteSub>& GrupoInfCteSub();
const G<TImp>& GrupoImp();
const G<TgCompraGovReduzido>& GrupoCompraGov();
const G<Ttotal>& GrupoTotal();
const G<TVPrest>& GrupoVPrest();
const G<TEnderEmit>& GrupoOrigemDestino(const char* tag);
const G<TdetGTV>& GrupoDetGTV();
const G<TdetCollectionItem>& GrupoDet();
const G<TinfGTVeCompCollectionItem>& GrupoCompGTVe();
const G<TInfCTeNorm>& GrupoInfCTeNorm();
const G<TInfDoc>& GrupoInfDoc();
const G<TDocAnt>& GrupoDocAnt();
const G<TPeriCollectionItem>& GrupoPeri();
const G<TInfCTeNorm>& GrupoInfModal();
const G<TinfModal>& GrupoInfModalSimp();
const G<TRodo>& GrupoRodo();
const G<TAereo>& GrupoAereo();
const G<TAquav>& GrupoAquav();
const G<TFerrov>& GrupoFerrov();
const G<TDuto>& GrupoDuto();
const G<TMultimodal>& GrupoMultimodal();
const G<TRodoOS>& GrupoRodoOS();

} // namespace cte::desc
