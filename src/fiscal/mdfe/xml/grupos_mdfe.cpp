/*
 * Builds the descriptions of the manifest groups that do not depend on the transport modal, from
 * the identification and the issuer to the totals, the seals and the technical contact. A
 * description is a chain of fields, checks and nested groups; writing walks it with a TMDFeCampos,
 * which supplies the version, the options and the manifest, and reading walks the same chain over
 * an xmlNode. Where a member does not map straight to one element, Proprio gives its own writing
 * and reading steps, which have to agree on the tags. The order of the chain is the order of the
 * elements, so entries cannot be moved freely. Descriptions are local statics made on first use,
 * so a nested group is ready when its parent takes it and lives as long as the program.
 */
#include "fiscal/mdfe/xml/grupos_mdfe.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/ibge.h"
#include "fiscal/dfe/texto_xml.h"

namespace mdfe {

namespace {

using W = TMDFeCampos;

const QString kInvalido = QStringLiteral("Conteúdo inválido");

// A date-time of the identification: with the state's offset in layout 3.00, plain before.
void escreverDataHora(W& w, xmlNode* pai, const QDateTime& d, const char* id, const char* tag,
                      const char* descricao, bool obrigatorio)
{
    // An optional date that is invalid, or not later than DataZero(), counts as not given and
    // leaves no element. A required date skips this test, so an unset one still reaches Campo with
    // occurrence 1 instead of vanishing here.
    if (!obrigatorio && (!d.isValid() || d.date() <= DataZero()))
        return;
    // The offset depends on the issuing state, which is taken from the manifest; with no manifest
    // attached, 0 is passed on as the state code.
    const int cUF = w.Manifesto ? w.Manifesto->ide.cUF : 0;
    // The lengths follow from the two forms: date and time to the second take 19 characters, and
    // an offset such as -03:00 adds 6, which makes the 25 of layout 3.00. The zoned value is
    // already text, hence tcStr in place of tcDatHor.
    if (w.Versao300())
        W::Anexar(pai, w.Campo(tcStr, id, tag, 25, 25, 1, w.DataHoraZonada(d, cUF), descricao));
    else
        W::Anexar(pai, w.Campo(tcDatHor, id, tag, 19, 19, 1, d, descricao));
}

// Called after the element has been appended, so an unknown state is reported but still stands in
// the output. The caller passes the id and tag under which the alert appears.
void alertaUF(W& w, const QString& uf, const char* id, const char* tag)
{
    if (!ValidarUF(uf))
        w.Alerta(QString::fromUtf8(id), QString::fromUtf8(tag), QStringLiteral("Sigla da UF"), kInvalido);
}

// The issuer's town after the settings' normalisation (the model stays as it is).
struct Municipio
{
    int cMun;
    QString xMun, UF;
};

// Works on a copy of code, name and state, so writing a manifest does not alter it. Without the
// NormatizarMunicipios option the copy goes back unchanged.
Municipio municipioEmitente(const W& w, const TenderEmit& e)
{
    Municipio m{e.cMun, e.xMun, e.UF};
    // The static_cast is unchecked: it relies on the writer's options being a
    // TMDFeXmlWriterOptions. The const_cast is there to call Opcoes() on a const W; the options
    // are just read.
    const auto& o = static_cast<const TMDFeXmlWriterOptions&>(const_cast<W&>(w).Opcoes());
    if (!o.NormatizarMunicipios)
        return m;
    // A missing code is looked up from name and state, and an empty name with code 0 takes this
    // branch too. Code 0 with the name EXTERIOR matches neither branch and is returned as given.
    if (m.cMun == 0 && m.xMun != QStringLiteral("EXTERIOR"))
        m.cMun = ObterCodigoMunicipio(m.xMun, m.UF, o.PathArquivoMunicipios);
    else if (m.xMun.isEmpty() && m.cMun != 9999999) {
        // With a code but no name, the lookup returns the name and hands the state back through
        // uf. Name and state change together: if no name is found, UF is emptied even when the
        // model had one. Code 9999999 is kept out of the lookup and keeps its empty name.
        QString uf;
        m.xMun = ObterNomeMunicipio(m.cMun, uf, o.PathArquivoMunicipios, true);
        m.UF = m.xMun.isEmpty() ? QString() : uf;
    }
    return m;
}

const GrupoMDFe<TinfMunCarregaCollectionItem>& grupoMunCarrega()
{
    // The lambda runs once, on the first call, and the language guards a local static against
    // concurrent first calls. The object has to be static because the parent group's description
    // refers to it.
    static const auto g = [] {
        GrupoMDFe<TinfMunCarregaCollectionItem> d("infMunCarrega");
        // The braces hold id, tag, type, minimum and maximum length, occurrence (1 required, 0
        // optional) and description. So 7, 7, 1 asks for a code of exactly seven digits, and 2,
        // 60, 1 for a name of 2 to 60 characters.
        d.Campo(&TinfMunCarregaCollectionItem::cMunCarrega,
                {"#21", "cMunCarrega", tcInt, 7, 7, 1, "Código do Município de Carregamento"})
            .Campo(&TinfMunCarregaCollectionItem::xMunCarrega,
                   {"#22", "xMunCarrega", tcStr, 2, 60, 1, "Nome do Município de Carregamento"});
        return d;
    }();
    return g;
}

const GrupoMDFe<TinfPercursoCollectionItem>& grupoPercurso()
{
    static const auto g = [] {
        GrupoMDFe<TinfPercursoCollectionItem> d("infPercurso");
        d.Campo(&TinfPercursoCollectionItem::UFPer,
                {"#24", "UFPer", tcStr, 2, 2, 1, "Sigla da UF do percurso do veículo"});
        return d;
    }();
    return g;
}

const GrupoMDFe<TenderEmit>& grupoEnderEmit()
{
    static const auto g = [] {
        GrupoMDFe<TenderEmit> d("enderEmit");
        d.Campo(&TenderEmit::xLgr, {"#34", "xLgr", tcStr, 2, 60, 1, "Logradouro"})
            .Proprio(
                [](W& w, xmlNode* pai, const TenderEmit& e) {
                    // The house number passes through ExecutarAjusteTagNro, governed by the
                    // AjustarTagNro option, on its way out; e.nro keeps what the model holds.
                    // Reading stores the text of the element without any adjustment.
                    const auto& o = static_cast<const TMDFeXmlWriterOptions&>(w.Opcoes());
                    W::Anexar(pai,
                              w.Campo(tcStr, "#35", "nro", 1, 60, 1,
                                      ExecutarAjusteTagNro(o.AjustarTagNro, e.nro), "Número do Logradouro"));
                },
                [](xmlNode* g, TenderEmit& e) { e.nro = leitura::Texto(g, "nro"); })
            .Campo(&TenderEmit::xCpl, {"#36", "xCpl", tcStr, 1, 60, 0, "Complemento"})
            .Campo(&TenderEmit::xBairro, {"#37", "xBairro", tcStr, 2, 60, 1, "Bairro"})
            .Proprio(
                [](W& w, xmlNode* pai, const TenderEmit& e) {
                    // The town is worked out here for code and name and again further down for the
                    // state, because CEP stands between them in the element order. Both calls
                    // start from the same unchanged address, so the values written belong
                    // together.
                    const Municipio m = municipioEmitente(w, e);
                    W::Anexar(pai,
                              w.Campo(tcInt, "#38", "cMun", 7, 7, 1, m.cMun, "Código IBGE do município"));
                    // The check looks at the normalised code, not at e.cMun: an address with code
                    // 0 raises no alert when the lookup by name produced a valid one.
                    if (!ValidarMunicipio(m.cMun))
                        w.Alerta("#29", "cMun", "Código IBGE do município", kInvalido);
                    W::Anexar(pai, w.Campo(tcStr, "#39", "xMun", 2, 60, 1, m.xMun, "Nome do município"));
                },
                [](xmlNode* g, TenderEmit& e) {
                    // Code and name are stored as they stand in the document; normalisation
                    // belongs to writing alone.
                    e.cMun = leitura::Inteiro(g, "cMun");
                    e.xMun = leitura::Texto(g, "xMun");
                })
            .Campo(&TenderEmit::CEP, {"#40", "CEP", tcInt, 8, 8, 1, "CEP"})
            .Proprio(
                [](W& w, xmlNode* pai, const TenderEmit& e) {
                    const Municipio m = municipioEmitente(w, e);
                    W::Anexar(pai, w.Campo(tcStr, "#41", "UF", 2, 2, 1, m.UF, "Sigla da UF"));
                    alertaUF(w, m.UF, "#32", "UF");
                    // Punctuation is dropped before the length is judged: "(11) 5555-0100" has 14
                    // characters but goes out as "1155550100", whose 10 digits fit the range 7 to
                    // 12.
                    W::Anexar(pai,
                              w.Campo(tcStr, "#42", "fone", 7, 12, 0, SomenteNumeros(e.fone), "Telefone"));
                },
                [](xmlNode* g, TenderEmit& e) {
                    e.UF = leitura::Texto(g, "UF");
                    e.fone = leitura::Texto(g, "fone");
                })
            .Campo(&TenderEmit::email, {"#43", "email", tcStr, 1, 60, 0, "Endereço de E-mail"});
        return d;
    }();
    return g;
}

} // namespace

const GrupoMDFe<TIde>& GrupoIde()
{
    static const auto g = [] {
        GrupoMDFe<TIde> d("ide");
        // A Verificar step follows the field it checks. A Codigo entry takes two conversions, enum
        // to text for writing and text to enum for reading, so a new enum value needs both.
        // tpTransp also carries a condition: outside layout 3.00, or with trNenhum, the element is
        // left out.
        d.Campo(&TIde::cUF, {"#5", "cUF", tcInt, 2, 2, 1, "Código IBGE da UF"})
            .Verificar([](W& w, const TIde& r) {
                if (!ValidarCodigoUF(r.cUF))
                    w.Alerta("#5", "cUF", "Código IBGE da UF", kInvalido);
            })
            .Codigo(&TIde::tpAmb, {"#6", "tpAmb", tcStr, 1, 1, 1, "Identificação do Ambiente"},
                    ParaTexto(&TpAmbToStr), DeTexto(&StrToTpAmb))
            .Codigo(&TIde::tpEmit, {"#7", "tpEmit", tcStr, 1, 1, 1, "Tipo do Emitente"},
                    ParaTexto(&TpEmitenteMDFeToStr), DeTexto(&StrToTpEmitenteMDFe))
            .Codigo(&TIde::tpTransp, {"#7", "tpTransp", tcStr, 1, 1, 1, "Tipo de Transportador"},
                    ParaTexto(&TransportadorMDFeToStr), DeTexto(&StrToTransportadorMDFe),
                    [](const W& w, const TIde& r) { return w.Versao300() && r.tpTransp != trNenhum; })
            .Proprio(
                [](W& w, xmlNode* pai, const TIde& r) {
                    // The model number is text in TIde but is written as an integer field; on
                    // reading, the parsed integer is turned back into text, so leading zeros would
                    // not survive.
                    W::Anexar(pai, w.Campo(tcInt, "#7", "mod", 2, 2, 1, r.mod, "Modelo do Documento Fiscal"));
                },
                [](xmlNode* g, TIde& r) { r.mod = QString::number(leitura::Inteiro(g, "mod")); })
            .Campo(&TIde::serie, {"#8", "serie", tcInt, 1, 3, 1, "Série do Documento Fiscal"})
            .Campo(&TIde::nMDF, {"#9", "nMDF", tcInt, 1, 9, 1, "Numero do Documento Fiscal"})
            .Campo(&TIde::cMDF, {"#10", "cMDF", tcInt, 8, 8, 1, "Código do Documento Fiscal"})
            .Campo(&TIde::cDV, {"#11", "cDV", tcInt, 1, 1, 1, "Digito Verificador"})
            .Codigo(&TIde::modal, {"#12", "modal", tcStr, 1, 1, 1, "Tipo de Modal"},
                    ParaTexto(&ModalMDFeToStr), DeTexto(&StrToModalMDFe))
            .Proprio(
                [](W& w, xmlNode* pai, const TIde& r) {
                    escreverDataHora(w, pai, r.dhEmi, "#13", "dhEmi", "Data de emissão", true);
                },
                [](xmlNode* g, TIde& r) { r.dhEmi = leitura::DataHora(g, "dhEmi"); })
            .Codigo(&TIde::tpEmis, {"#14", "tpEmis", tcStr, 1, 1, 1, "Tipo de Emissão"},
                    ParaTexto(&TpEmisToStr), DeTexto(&StrToTpEmis))
            .Codigo(&TIde::procEmi, {"#16", "procEmi", tcStr, 1, 1, 1, "Processo de emissão do DF-e"},
                    ParaTexto(&ProcEmiToStr), DeTexto(&StrToProcEmi))
            .Campo(&TIde::verProc, {"#17", "verProc", tcStr, 1, 20, 1, "Versão do processo de emissão"})
            .Campo(&TIde::UFIni, {"#18", "UFIni", tcStr, 2, 2, 1, "Sigla da UF"})
            .Verificar([](W& w, const TIde& r) { alertaUF(w, r.UFIni, "#018", "UFIni"); })
            .Campo(&TIde::UFFim, {"#19", "UFFim", tcStr, 2, 2, 1, "Sigla da UF"})
            .Verificar([](W& w, const TIde& r) { alertaUF(w, r.UFFim, "#019", "UFFim"); })
            .Lista(&TIde::infMunCarrega, grupoMunCarrega(), 50, "#20")
            .Lista(&TIde::infPercurso, grupoPercurso(), 25, "#24")
            .Proprio(
                [](W& w, xmlNode* pai, const TIde& r) {
                    // Passing false makes the start of the journey optional: an unset date leaves
                    // no element, unlike dhEmi above, which passes true.
                    escreverDataHora(w, pai, r.dhIniViagem, "#024a", "dhIniViagem",
                                     "Data e Hora previstas de Inicio da Viagem", false);
                },
                [](xmlNode* g, TIde& r) { r.dhIniViagem = leitura::DataHora(g, "dhIniViagem"); })
            // The two indicators are read by the reader, which knows the version read.
            .Proprio([](W& w, xmlNode* pai, const TIde& r) {
                // Both indicators belong to layout 3.00 onwards, so for an earlier version nothing
                // is written even if they are set.
                if (w.VersaoNumero < 3.0)
                    return;
                // Just a yes is written, as the literal "1". A no is expressed by the absence of
                // the element, never by a "0".
                if (r.indCanalVerde == tiSim)
                    W::Anexar(pai, w.Campo(tcStr, "#27", "indCanalVerde", 1, 1, 0, QStringLiteral("1"),
                                           "Indicador de Canal Verde"));
                if (r.indCarregaPosterior == tiSim)
                    W::Anexar(pai, w.Campo(tcStr, "#27", "indCarregaPosterior", 1, 1, 0, QStringLiteral("1"),
                                           "Indicador de Carregamento Posterior"));
            });
        return d;
    }();
    return g;
}

const GrupoMDFe<Temit>& GrupoEmit()
{
    static const auto g = [] {
        GrupoMDFe<Temit> d("emit");
        d.Proprio([](W& w, xmlNode* pai,
                     const Temit& e) { W::Anexar(pai, w.CampoCNPJCPF("#26", "#26a", e.CNPJCPF)); },
                  [](xmlNode* g, Temit& e) { e.CNPJCPF = leitura::CNPJCPF(g); })
            .Proprio(
                [](W& w, xmlNode* pai, const Temit& e) {
                    // The registration goes out as digits, while the checks below look at the text
                    // exactly as the model holds it.
                    W::Anexar(pai, w.Campo(tcStr, "#26", "IE", 2, 14, 1, SomenteNumeros(e.IE),
                                           "Inscrição Estadual"));
                    const auto& o = static_cast<const TMDFeXmlWriterOptions&>(w.Opcoes());
                    // Checking is opt-in: without ValidarInscricoes the element is written and
                    // neither alert can arise.
                    if (!o.ValidarInscricoes)
                        return;
                    // An empty registration gets its own message and never reaches ValidarIE. The
                    // state used for the check comes from the manifest's ide.cUF, not from the
                    // issuer's address; without a manifest the code handed to CUFtoUF is 0.
                    if (e.IE.isEmpty())
                        w.Alerta("#26", "IE", "Inscrição Estadual", "Nenhum valor informado");
                    else if (!ValidarIE(e.IE, CUFtoUF(w.Manifesto ? w.Manifesto->ide.cUF : 0)))
                        w.Alerta("#26", "IE", "Inscrição Estadual", kInvalido);
                },
                [](xmlNode* g, Temit& e) { e.IE = leitura::Texto(g, "IE"); })
            .Campo(&Temit::xNome, {"#22", "xNome", tcStr, 2, 60, 1, "Razão social ou Nome"})
            .Campo(&Temit::xFant, {"#23", "xFant", tcStr, 1, 60, 0, "Nome fantasia"})
            .Subgrupo(&Temit::enderEmit, grupoEnderEmit());
        return d;
    }();
    return g;
}

const GrupoMDFe<Ttot>& GrupoTot()
{
    static const auto g = [] {
        GrupoMDFe<Ttot> d("tot");
        // The document counts are optional and hold at most four digits, so 9999 is the largest
        // that fits. Cargo value, unit and weight have occurrence 1 and are therefore required.
        d.Campo(&Ttot::qCTe,
                {"#069", "qCTe", tcInt, 1, 4, 0, "Quantidade total de CTe relacionados no Manifesto"})
            .Campo(&Ttot::qCT,
                   {"#070", "qCT", tcInt, 1, 4, 0, "Quantidade total de CT relacionados no Manifesto"})
            .Campo(&Ttot::qNFe,
                   {"#071", "qNFe", tcInt, 1, 4, 0, "Quantidade total de NFe relacionados no Manifesto"})
            .Campo(&Ttot::qNF,
                   {"#072", "qNF", tcInt, 1, 4, 0, "Quantidade total de NF relacionados no Manifesto"})
            .Campo(&Ttot::qMDFe,
                   {"#073", "qMDFe", tcInt, 1, 4, 0, "Quantidade total de NF relacionados no Manifesto"})
            .Campo(&Ttot::vCarga, {"#074", "vCarga", tcDe2, 1, 15, 1, "Valor do documento"})
            .Codigo(&Ttot::cUnid, {"#075", "cUnid", tcStr, 2, 2, 1, "Código da unidade de medida"},
                    ParaTexto(&UnidMedToStr), DeTexto(&StrToUnidMed))
            // The 3.00 schema weighs the cargo in kilograms or tonnes only.
            .Verificar([](W& w, const Ttot& t) {
                // In layout 3.00 a unit other than uKG or uTON is reported although it has already
                // been written; in earlier layouts this step accepts the unit as it is.
                if (w.Versao300() && t.cUnid != uKG && t.cUnid != uTON)
                    w.Alerta("#075", "cUnid", "Código da unidade de medida", kInvalido);
            })
            .Campo(&Ttot::qCarga, {"#076", "qCarga", tcDe4, 1, 15, 1,
                                   "Peso Bruto Total da Carga / Mercadoria Transportada"});
        return d;
    }();
    return g;
}

const GrupoMDFe<TlacresCollectionItem>& GrupoLacres(const char* grupo, const char* idLacre)
{
    // One description per group name (lacres, lacRodo, lacUnidTransp, lacUnidCarga), made once.
    static std::vector<std::unique_ptr<GrupoMDFe<TlacresCollectionItem>>> feitos;
    // Names are compared by content, because the same group name may arrive through different
    // pointers. The list holds one entry per group name, so a linear search is enough.
    for (const auto& f : feitos)
        if (std::strcmp(f->Tag(), grupo) == 0)
            return *f;
    // Callers keep the returned reference inside other descriptions. The unique_ptr keeps each
    // description at a fixed address when the vector grows; storing the objects directly would
    // leave earlier references dangling after a reallocation.
    auto& d = *feitos.emplace_back(std::make_unique<GrupoMDFe<TlacresCollectionItem>>(grupo));
    // The id is fixed by the first call for a group name. After GrupoLacres("lacRodo", "#58"), a
    // call for lacRodo with another id still gets the description that says #58.
    d.Campo(&TlacresCollectionItem::nLacre, {idLacre, "nLacre", tcStr, 1, 20, 1, "Número dos Lacres"});
    return d;
}

const GrupoMDFe<TautXMLCollectionItem>& GrupoAutXML()
{
    static const auto g = [] {
        GrupoMDFe<TautXMLCollectionItem> d("autXML");
        d.Proprio(
            [](W& w, xmlNode* pai, const TautXMLCollectionItem& a) {
                // One member holds either kind of document; the first id is for a CNPJ, the second
                // for a CPF.
                W::Anexar(pai, w.CampoCNPJCPF("#305", "#306", a.CNPJCPF));
            },
            [](xmlNode* g, TautXMLCollectionItem& a) { a.CNPJCPF = leitura::CNPJCPF(g); });
        return d;
    }();
    return g;
}

const GrupoMDFe<TinfAdic>& GrupoInfAdic()
{
    static const auto g = [] {
        // The group is written when at least one of the two texts has something other than white
        // space: "  " and "" leave it out, "  " and "x" write it. Trimming serves this test alone;
        // the fields receive the texts untrimmed.
        GrupoMDFe<TinfAdic> d("infAdic", [](const W&, const TinfAdic& a) {
            return !a.infAdFisco.trimmed().isEmpty() || !a.infCpl.trimmed().isEmpty();
        });
        d.Campo(&TinfAdic::infAdFisco,
                {"#308", "infAdFisco", tcStr, 1, 2000, 0, "Informações adicionais de interesse do Fisco"})
            .Campo(&TinfAdic::infCpl, {"#309", "infCpl", tcStr, 1, 5000, 0,
                                       "Informações complementares de interesse do Contribuinte"});
        return d;
    }();
    return g;
}

const GrupoMDFe<TinfRespTec>& GrupoInfRespTec()
{
    static const auto g = [] {
        // The CNPJ decides for the whole group: without it, a contact, e-mail or telephone that is
        // filled in is not written either. Layouts other than 3.00 never carry the group.
        GrupoMDFe<TinfRespTec> d("infRespTec", [](const W& w, const TinfRespTec& r) {
            return w.Versao300() && !r.CNPJ.isEmpty();
        });
        d.Proprio([](W& w, xmlNode* pai,
                     const TinfRespTec& r) { W::Anexar(pai, w.CampoCNPJ("#311", r.CNPJ, true)); },
                  [](xmlNode* g, TinfRespTec& r) { r.CNPJ = leitura::Texto(g, "CNPJ"); })
            .Campo(&TinfRespTec::xContato,
                   {"#312", "xContato", tcStr, 2, 60, 1, "Nome da pessoa a ser contatada"})
            .Campo(&TinfRespTec::email, {"#313", "email", tcStr, 6, 60, 1, "Endereço de E-mail"})
            .Campo(&TinfRespTec::fone, {"#314", "fone", tcStr, 7, 12, 1, "Telefone"})
            .Proprio(
                [](W& w, xmlNode* pai, const TinfRespTec&) {
                    // Identifier and secret come from the writer, not from the TinfRespTec passed
                    // in, and are needed together. With an identifier of 0 or an empty secret,
                    // neither element is written.
                    if (w.IdCSRT == 0 || w.CSRT.isEmpty())
                        return;
                    W::Anexar(pai, w.Campo(tcInt, "#315", "idCSRT", 3, 3, 1, w.IdCSRT,
                                           "Identificador do código de segurança do responsável técnico"));
                    // The hash is computed from the secret and the manifest's key at this moment,
                    // so w.Chave must already hold the final key when this group is written.
                    // Setting it later would leave a hash for another key.
                    W::Anexar(pai,
                              w.Campo(tcStr, "#316", "hashCSRT", 28, 28, 1, CalcularHashCSRT(w.CSRT, w.Chave),
                                      "Hash do token do código de segurança do responsável técnico"));
                },
                [](xmlNode* g, TinfRespTec& r) {
                    // What is read lands in the model, but the writing step above ignores these
                    // two members: a manifest that is read and written again gets its hash from
                    // the writer's own settings.
                    r.idCSRT = leitura::Inteiro(g, "idCSRT");
                    r.hashCSRT = leitura::Texto(g, "hashCSRT");
                });
        return d;
    }();
    return g;
}

} // namespace mdfe
