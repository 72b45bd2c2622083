// The modal groups: road (and the CT-e OS's), air, waterway, rail, pipeline and multimodal.
#include "fiscal/cte/xml/descricao_cte.h"

namespace cte::desc {

using namespace dfe::leitura;

namespace {

// "ISENTO" exactly, or the registration's digits.
template <class R> void RNTRC(G<R>& d, const char* id)
{
    // The comparison is exact: "ISENTO" goes out as it stands with length 6, while any other text,
    // a lower-case "isento" included, is first reduced to its digits and must then have 8. So a
    // number held as "12.345.678" is written as "12345678".
    d.Proprio(
        [id](W& w, xmlNode* pai, const R& r) {
            const bool isento = r.RNTRC == "ISENTO";
            const int tamanho = isento ? 6 : 8;
            w.Anexar(pai, w.AddNode(tcStr, id, "RNTRC", tamanho, tamanho, REQ,
                                    isento ? r.RNTRC : dfe::SomenteNumeros(r.RNTRC),
                                    "Registro Nacional de Transportadores Rodoviários de Carga"));
        },
        [](xmlNode* no, R& r) {
            // A single range of 6 to 8 covers both written forms, since the reader cannot know
            // beforehand which one the element holds. The id and the description stay empty here
            // because the tag is what finds the element.
            PoliticaCTe::Ler(no, {"", "RNTRC", tcStr, 6, 8, REQ, ""}, r.RNTRC);
        });
}

// A field the older layouts leave optional and layout 4.00 requires.
template <class R> void ExigidoNaVersao4(const W& w, const R&, CampoDescrito& c)
{
    // The description is built once for the whole process, but the layout belongs to each
    // document, so the occurrence is settled here, with the writer at hand, and not where the
    // field is declared. Any layout other than 4.00 leaves the field's declared occurrence
    // untouched.
    if (v4(w))
        c.ocorrencia = REQ;
}

// Declares the UF field and then the check of its value, so that the callers cannot add one
// without the other. With obrigatoria false the field becomes optional.
template <class R> void UFConferida(G<R>& d, const char* id, bool obrigatoria = true)
{
    d.Campo(&R::UF, {id, "UF", tcStr, 2, 2, obrigatoria ? REQ : OPT, "Código IBGE da UF"});
    // An optional UF is checked only when filled, otherwise every document that rightly leaves it
    // out would be reported as having an invalid state. The required case passes an empty
    // condition, so a blank UF gets no such exemption.
    Conferir<R>(
        d, [](auto& r) -> auto& { return r.UF; }, &UFInvalida, id, "UF", "Sigla da UF",
        obrigatoria ? Cond<R>() : Cond<R>([](const W&, const R& r) { return !r.UF.empty(); }));
}

// The issuer of a collection order, nested in occ. The sequence of the calls on d is the sequence
// of the elements in the XML, so moving a call changes the document.
const G<TEmiOCC>& GrupoEmiOcc()
{
    // The lambda runs on the first call and its result lives until the program ends. This makes
    // the returned reference lasting, and lets one group use another without depending on the
    // order in which globals are initialised. The other groups below follow the same pattern.
    static const auto g = [] {
        using R = TEmiOCC;
        G<R> d("emiOcc");
        CNPJ<R>(
            d, [](auto& r) -> auto& { return r.CNPJ; }, "#11");
        d.Campo(&R::cInt, {"#12", "cInt", tcStr, 1, 10, OPT, "Código interno do emitente"});
        // IE needs its own writer because the text written differs from the text held, and because
        // its check depends on a second field, the state.
        d.Proprio(
            [](W& w, xmlNode* pai, const R& r) {
                // Punctuation is dropped before the length is measured: "123.456.789" counts as 9
                // characters, within the 2 to 14 allowed.
                w.Anexar(pai, w.AddNode(tcStr, "#13", "IE", 2, 14, REQ, dfe::SomenteNumeros(r.IE),
                                        "Inscrição Estadual"));
                // The check takes the UF from the record, not from the XML, so it does not matter
                // that the UF element is only written afterwards. It runs after the element is
                // attached: a bad registration is reported but still appears in the document.
                // Without the option nothing is checked.
                if (w.Opcoes.ValidarInscricoes)
                    w.Invalido(!dfe::ValidarIE(r.IE, r.UF), "#13", "IE", "Inscrição Estadual");
            },
            [](xmlNode* no, R& r) {
                PoliticaCTe::Ler(no, {"", "IE", tcStr, 2, 14, REQ, ""}, r.IE);
            });
        d.Campo(&R::UF, {"#14", "UF", tcStr, 2, 2, REQ, "Código IBGE da UF"});
        // The check is a separate entry from the field above and carries the same id and tag, so
        // that the message points at the element just written. Keep the two in step when either
        // changes.
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.UF; }, &UFInvalida, "#14", "UF", "Sigla da UF");
        Digitos<R>(d, [](auto& r) -> auto& { return r.fone; },
                   {"#15", "fone", tcStr, 7, 12, OPT, "Telefone"});
        return d;
    }();
    return g;
}

// A collection order of the road modal. GrupoRodo lists it in every layout and limits it to 10.
const G<TOccCollectionItem>& GrupoOcc()
{
    static const auto g = [] {
        using R = TOccCollectionItem;
        G<R> d("occ");
        d.Campo(&R::serie, {"#07", "serie", tcStr, 1, 3, OPT, "Série do Documento Fiscal"})
            .Campo(&R::nOcc, {"#08", "nOcc", tcInt, 1, 6, REQ, "Número da Ordem de Coleta"})
            .Campo(&R::dEmi, {"#09", "dEmi", tcDat, 10, 10, REQ, "Data de emissão"})
            .Subgrupo(&R::emiOcc, GrupoEmiOcc());
        return d;
    }();
    return g;
}

// A toll voucher purchase. GrupoRodo lists it only under the v2 condition, so no layout test is
// needed inside.
const G<TValePedCollectionItem>& GrupoValePed()
{
    static const auto g = [] {
        using R = TValePedCollectionItem;
        G<R> d("valePed");
        // The supplier's CNPJ, the receipt number and the value are required for each voucher; the
        // payer's CNPJ is the one field that may be left out.
        d.Campo(&R::CNPJForn, {"#17", "CNPJForn", tcStr, 14, 14, REQ, "CNPJ(MF)"})
            .Campo(&R::nCompra, {"#18", "nCompra", tcStr, 1, 20, REQ, "Número do Comprovante de Compra"})
            .Campo(&R::CNPJPg, {"#19", "CNPJPg", tcStr, 14, 14, OPT, "CNPJ(MF)"})
            .Campo(&R::vValePed, {"#20", "vValePed", tcDe2, 1, 15, REQ, "Valor do Vale-Pedagio"});
        return d;
    }();
    return g;
}

// The owner of a vehicle, for the road modal of the CT-e. The CT-e OS has its own variant in
// GrupoVeicOS, with a TAF or a state registration in place of the RNTRC.
const G<TProp>& GrupoProp()
{
    static const auto g = [] {
        using R = TProp;
        // Any one of document, RNTRC or name opens the group. State, registration and owner type
        // do not count: a record with only tpProp set writes no prop at all, which keeps a
        // defaulted code from producing an owner without identity.
        G<R> d("prop", [](const W&, const R& r) {
            return !Branco(r.CNPJCPF) || !Branco(r.RNTRC) || !Branco(r.xNome);
        });
        CNPJCPF<R>(
            d, [](auto& r) -> auto& { return r.CNPJCPF; }, "#34", "#35");
        RNTRC(d, "#36");
        d.Campo(&R::xNome, {"#37", "xNome", tcStr, 2, 60, REQ, "Razão social ou Nome"});
        // The second accessor supplies the owner's own UF, because a state registration only has
        // meaning together with the state that issued it.
        IE<R>(
            d, [](auto& r) -> auto& { return r.IE; }, [](const R& r) { return r.UF; });
        UFConferida(d, "#39");
        d.Codigo(&R::tpProp, {"#40", "tpProp", tcStr, 1, 1, REQ, "Tipo de Proprietário"},
                 CTE_DFE_CODIGO(TpPropToStr, StrToTpProp));
        return d;
    }();
    return g;
}

// A vehicle of the road modal, written by GrupoRodo under its full-load condition.
const G<TVeicCollectionItem>& GrupoVeic()
{
    static const auto g = [] {
        using R = TVeicCollectionItem;
        G<R> d("veic");
        // Two different code tables serve the tag tpProp: here the vehicle's (TpPropVeicToStr),
        // and inside prop the owner's (TpPropToStr). Swapping them would write a code of the wrong
        // list under a valid tag.
        d.Campo(&R::cInt, {"#22", "cInt", tcStr, 1, 10, OPT, "Código interno do Veículo"})
            .Campo(&R::RENAVAM, {"#23", "RENAVAM", tcStr, 9, 11, REQ, "RENAVAM"})
            .Campo(&R::placa, {"#24", "placa", tcStr, 1, 7, REQ, "Placa do Veículo"})
            .Campo(&R::tara, {"#25", "tara", tcInt, 1, 6, REQ, "Tara em KG"})
            .Campo(&R::capKG, {"#26", "capKG", tcInt, 1, 6, REQ, "Capacidade em KG"})
            .Campo(&R::capM3, {"#27", "capM3", tcInt, 1, 3, REQ, "Capacidade em M3"})
            .Codigo(&R::tpProp, {"#28", "tpProp", tcStr, 1, 1, REQ, "Tipo de Proprietário"}, &TpPropVeicToStr,
                    &StrToTpPropVeic)
            .Codigo(&R::tpVeic, {"#29", "tpVeic", tcStr, 1, 1, REQ, "Tipo de Veículo"}, &TpVeicToStr,
                    &StrToTpVeic)
            .Codigo(&R::tpRod, {"#30", "tpRod", tcStr, 2, 2, REQ, "Tipo de Rodado"},
                    CTE_DFE_CODIGO(TpRodadoToStr, StrToTpRodado))
            .Codigo(&R::tpCar, {"#31", "tpCar", tcStr, 2, 2, REQ, "Tipo de Carroceria"},
                    CTE_DFE_CODIGO(TpCarroceriaToStr, StrToTpCarroceria));
        // The vehicle's state comes before its owner here, whereas in the CT-e OS vehicle it comes
        // after. The two groups therefore cannot share one description.
        UFConferida(d, "#32");
        // No condition is given at this point because GrupoProp carries its own: a vehicle without
        // owner data simply ends after its UF.
        d.Subgrupo(&R::prop, GrupoProp());
        return d;
    }();
    return g;
}

// The seals of a road vehicle. The record type is the same one the container seals use in
// GrupoDetCont; only the tag and the ids differ.
const G<TLacreCollectionItem>& GrupoLacRodo()
{
    static const auto g = [] {
        G<TLacreCollectionItem> d("lacRodo");
        d.Campo(&TLacreCollectionItem::nLacre, {"#42", "nLacre", tcStr, 1, 20, REQ, "Número dos Lacres"});
        return d;
    }();
    return g;
}

// A driver, written under the same full-load condition as the vehicles.
const G<TMotoCollectionItem>& GrupoMoto()
{
    static const auto g = [] {
        G<TMotoCollectionItem> d("moto");
        d.Campo(&TMotoCollectionItem::xNome, {"#44", "xNome", tcStr, 2, 60, REQ, "Razão social ou Nome"})
            .Campo(&TMotoCollectionItem::CPF, {"#45", "CPF", tcStr, 11, 11, REQ, "CPF"});
        return d;
    }();
    return g;
}

// TAF, or the state registration when there is no TAF.
template <class R> void TAFOuRegistro(G<R>& d, const char* idTAF, const char* idRegistro)
{
    // The two conditions are opposites, so exactly one of the elements is attempted. With both
    // filled, TAF wins and the state registration is left out. With both empty, NroRegEstadual is
    // attempted as a required field, so the absence is not passed over silently.
    d.Campo(&R::TAF, {idTAF, "TAF", tcStr, 12, 12, REQ, "Termo de Autorização de Fretamento"},
            [](const W&, const R& r) { return !r.TAF.empty(); })
        .Campo(&R::NroRegEstadual,
               {idRegistro, "NroRegEstadual", tcStr, 25, 25, REQ, "Número do Registro Estadual"},
               [](const W&, const R& r) { return r.TAF.empty(); });
}

// The vehicle of the CT-e OS with its owner, in a single optional group.
const G<TVeicOS>& GrupoVeicOS()
{
    // Built before g, which refers to it. Being static, it can be named in the second lambda
    // without a capture and it outlives that lambda's run.
    static const auto prop = [] {
        using R = TPropOS;
        // Only the document or the name opens the owner here. A TAF or a state registration alone
        // does not, though either is written once the group is open.
        G<R> d("prop", [](const W&, const R& r) { return !Branco(r.CNPJCPF) || !Branco(r.xNome); });
        CNPJCPF<R>(
            d, [](auto& r) -> auto& { return r.CNPJCPF; }, "#08", "#09");
        TAFOuRegistro(d, "#10", "#11");
        d.Campo(&R::xNome, {"#12", "xNome", tcStr, 2, 60, REQ, "Razão social ou Nome"});
        IE<R>(
            d, [](auto& r) -> auto& { return r.IE; }, [](const R& r) { return r.UF; });
        UFConferida(d, "#14");
        d.Codigo(&R::tpProp, {"#15", "tpProp", tcStr, 1, 1, REQ, "Tipo de Proprietário"},
                 CTE_DFE_CODIGO(TpPropToStr, StrToTpProp));
        return d;
    }();
    static const auto g = [] {
        using R = TVeicOS;
        // The plate decides for the whole vehicle: without it neither the RENAVAM nor the owner is
        // written, even when they are filled.
        G<R> d("veic", [](const W&, const R& r) { return !Branco(r.placa); });
        d.Campo(&R::placa, {"#05", "placa", tcStr, 1, 7, REQ, "Placa do Veículo"})
            .Campo(&R::RENAVAM, {"#06", "RENAVAM", tcStr, 9, 11, OPT, "RENAVAM"})
            .Subgrupo(&R::prop, prop);
        // The state is optional for this vehicle, so a blank one is neither demanded nor checked;
        // a filled one is still validated.
        UFConferida(d, "#16", false);
        return d;
    }();
    return g;
}

// Charter data of passenger transport in the CT-e OS.
const G<TinfFretamento>& GrupoInfFretamento()
{
    static const auto g = [] {
        using R = TinfFretamento;
        // Both tests are needed. The service type comes from the document's identification, so
        // charter data left in the model of another kind of service stays out; and tfNenhum,
        // meaning no charter type was chosen, would give the required tpFretamento nothing to say.
        G<R> d("infFretamento", [](const W& w, const R& r) {
            return w.CTe.ide.tpServ == tsTranspPessoas && r.tpFretamento != tfNenhum;
        });
        d.Codigo(&R::tpFretamento, {"#18", "tpFretamento", tcStr, 1, 1, REQ, "Tipo de Fretamento"},
                 &TpFretamentoToStr, &StrToTpFretamento);
        // The travel time goes out only for an occasional charter (tfEventual); for any other type
        // a filled dhViagem is ignored. The fixed length of 25 is that of a date and time with its
        // offset: 10 for the date, 1 for the T, 8 for the time and 6 for an offset such as -03:00.
        DataComFuso<R>(
            d, [](auto& r) -> auto& { return r.dhViagem; },
            {"#19", "dhViagem", tcStr, 25, 25, OPT, "Data / Hora da Viagem"},
            [](const W&, const R& r) { return r.tpFretamento == tfEventual; });
        return d;
    }();
    return g;
}

// The tariff of the air modal. GrupoAereo gives it no condition, so class and value are expected
// in every layout; only the tariff code may be missing.
const G<TTarifa>& GrupoTarifa()
{
    static const auto g = [] {
        G<TTarifa> d("tarifa");
        d.Campo(&TTarifa::CL, {"#08", "CL", tcStr, 1, 2, REQ, "Classe"})
            .Campo(&TTarifa::cTar, {"#09", "cTar", tcStr, 1, 4, OPT, "Código da Tarifa"})
            .Campo(&TTarifa::vTar, {"#10", "vTar", tcDe2, 1, 15, REQ, "Valor da Tarifa"});
        return d;
    }();
    return g;
}

// The nature of the air cargo. GrupoAereo places it at two different positions according to the
// layout, so the group must not assume what stands before or after it.
const G<TNatCarga>& GrupoNatCarga()
{
    static const auto g = [] {
        using R = TNatCarga;
        // Layout 4.00 requires the group even with nothing to declare in it.
        G<R> d("natCarga", [](const W& w, const R& r) {
            // cIMP counts only under v2 because it is written only there. If it counted in layout
            // 3.00, a record with nothing but cIMP would open the group and leave it empty.
            return v4(w) || !Branco(r.xDime) || !r.cInfManu.empty() || (v2(w) && !Branco(r.cIMP));
        });
        d.Campo(&R::xDime, {"#12", "xDime", tcStr, 5, 14, OPT, "Dimensão"});
        // One element per handling code, without a group of their own.
        d.Proprio(
            [](W& w, xmlNode* pai, const R& r) {
                // From layout 3.00 on the codes have two digits, the later ones included.
                for (const auto& i : r.cInfManu)
                    w.Anexar(pai,
                             w.AddNode(tcStr, "#13", "cInfManu", 1, 2, OPT,
                                       v2(w) ? CInfManuToStr(i.cInfManu) : CInfManuDoisDigitos(i.cInfManu),
                                       "Informações de Manuseio"));
            },
            [](xmlNode* no, R& r) {
                // Starting from an empty list makes a repeated read harmless: GrupoAereo describes
                // natCarga twice, and a second pass over the same element rebuilds the codes
                // instead of doubling them.
                r.cInfManu.Clear();
                // The element repeats directly under natCarga, so every child with the tag is
                // collected in document order, one list item for each.
                for (xmlNode* n : Filhos(no, "cInfManu")) {
                    const std::string t = Conteudo(n);
                    bool ok = true;
                    const TcInfManu c = StrToCInfManu(ok, t);
                    // CodigoInvalido does not return. The item is added only after this test, so
                    // an unknown code never leaves a half-filled entry in the list.
                    if (!ok)
                        PoliticaCTe::CodigoInvalido("cInfManu", t);
                    r.cInfManu.New().cInfManu = c;
                }
            });
        // The field is required, but only under v2; in later layouts the condition skips it before
        // its occurrence matters.
        d.Campo(&R::cIMP, {"#14", "cIMP", tcStr, 3, 3, REQ, "Carga Especial"}, Se<R>(v2));
        return d;
    }();
    return g;
}

// A barge of the waterway modal; GrupoAquav allows up to 3.
const G<TBalsaCollectionItem>& GrupoBalsa()
{
    static const auto g = [] {
        G<TBalsaCollectionItem> d("balsa");
        d.Campo(&TBalsaCollectionItem::xBalsa,
                {"#08", "xBalsa", tcStr, 1, 60, REQ, "Identificador da Balsa"});
        return d;
    }();
    return g;
}

// A container of the waterway modal with its seals and documents. The inner descriptions are built
// from the leaves upwards, lacre, infNF, infNFe, infDoc and then detCont, because each one must
// exist before the group that refers to it.
const G<TdetContCollectionItem>& GrupoDetCont()
{
    static const auto lacre = [] {
        G<TLacreCollectionItem> d("lacre");
        d.Campo(&TLacreCollectionItem::nLacre, {"#19", "nLacre", tcStr, 1, 20, REQ, "Número dos Lacres"});
        return d;
    }();
    static const auto infNF = [] {
        using R = TInfNFAquavCollectionItem;
        G<R> d("infNF");
        d.Campo(&R::serie, {"#22", "serie", tcStr, 1, 3, REQ, "Série do Documento Fiscal"});
        // The note number is held as text but passes through the digits helper, unlike the series
        // above it, which may contain letters.
        Digitos<R>(d, [](auto& r) -> auto& { return r.nDoc; },
                   {"#23", "nDoc", tcStr, 1, 20, REQ, "Número da Nota Fiscal"});
        d.Campo(&R::unidRat, {"#24", "unidRat", tcDe2, 1, 5, OPT, "Quantidade Rateada"});
        return d;
    }();
    static const auto infNFe = [] {
        using R = TInfNFeAquavCollectionItem;
        G<R> d("infNFe");
        // The access key has a fixed length of 44 and goes through the shared key helper, not
        // through a plain field.
        Chave<R>(
            d, [](auto& r) -> auto& { return r.chave; },
            {"#26", "chave", tcStr, 44, 44, REQ, "Chave de acesso das NF-e referenciadas"},
            "Chave de acesso das NF-e referenciadas");
        d.Campo(&R::unidRat, {"#27", "unidRat", tcDe2, 1, 5, OPT, "Quantidade Rateada"});
        return d;
    }();
    static const auto infDoc = [] {
        using R = TInfDocAquav;
        // An infDoc without notes and without keys would be an empty element, so either list
        // having an item is what opens it.
        G<R> d("infDoc", [](const W&, const R& r) { return !r.infNF.empty() || !r.infNFe.empty(); });
        // The layout takes a container's paper notes or its NF-e keys, not both: both are written
        // as held, and the alert says why the schema refuses the document.
        d.Verificar([](W& w, const R& r) {
            if (!r.infNF.empty() && !r.infNFe.empty())
                w.wAlerta("#20", "infDoc",
                          "Notas fiscais e NF-e informadas no mesmo container - informe apenas um dos dois "
                          "tipos de documento",
                          "Informações dos documentos dos conteiners");
        });
        // Lista and Limite go in pairs: the first walks the items, the second holds the maximum
        // allowed, here 999. A change in the maximum has to be made both in the number and in its
        // text.
        d.Lista(&R::infNF, infNF);
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infNF; }, 999, "999", "#21", "infNF",
            "Informações da Nota Fiscal");
        d.Lista(&R::infNFe, infNFe);
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infNFe; }, 999, "999", "#25", "infNFe",
            "Informações da Nota Fiscal");
        return d;
    }();
    static const auto g = [] {
        using R = TdetContCollectionItem;
        G<R> d("detCont");
        d.Campo(&R::nCont, {"#17", "nCont", tcStr, 1, 20, REQ, "Identificação do Container"})
            .Lista(&R::lacre, lacre);
        // Up to 3 seals for each container. The limit is applied per container, since it reads the
        // list of the record in hand: two containers with 3 seals each are within it.
        Limite<R>(
            d, [](auto& r) -> auto& { return r.lacre; }, 3, "3", "#18", "lacre", "Número dos Lacres");
        d.Subgrupo(&R::infDoc, infDoc);
        return d;
    }();
    return g;
}

// The address of a railway. Its UF also serves the check of the railway's state registration in
// GrupoFerroEnv.
const G<TEnderFerro>& GrupoEnderFerro()
{
    static const auto g = [] {
        G<TEnderFerro> d("enderFerro");
        Logradouro(d, true);
        MunicipioCEPUF<TEnderFerro>(d, {});
        return d;
    }();
    return g;
}

// A railway involved in the transport. The same description is used in two places, inside trafMut
// for the later layouts and directly under ferrov for v2, so a change here affects both.
const G<TFerroEnvCollectionItem>& GrupoFerroEnv()
{
    static const auto g = [] {
        using R = TFerroEnvCollectionItem;
        // Either the CNPJ or the name is enough to write the railway; an item with neither leaves
        // no element, even if its address is filled.
        G<R> d("ferroEnv", [](const W&, const R& r) { return !Branco(r.CNPJ) || !Branco(r.xNome); });
        CNPJ<R>(
            d, [](auto& r) -> auto& { return r.CNPJ; }, "#10");
        // IE is marked as required yet has a condition: a blank one is left out without complaint,
        // while a filled one has to meet the 2 to 14 length.
        d.Campo(&R::cInt, {"#11", "cInt", tcStr, 1, 10, OPT, "Código interno da Ferrovia envolvida"})
            .Campo(&R::IE, {"#12", "IE", tcStr, 2, 14, REQ, "Inscrição Estadual"},
                   [](const W&, const R& r) { return !Branco(r.IE); });
        // The accessor returns the whole record, not a field, because the check combines the
        // registration with the UF of the address. The condition repeats the blank test of the
        // field, so that a registration that was not written is not reported as invalid.
        Conferir<R>(
            d, [](auto& r) -> auto& { return r; },
            [](const R& r) { return !dfe::ValidarIE(r.IE, r.enderFerro.UF); }, "#12", "IE",
            "Inscrição Estadual",
            [](const W& w, const R& r) { return w.Opcoes.ValidarInscricoes && !Branco(r.IE); });
        d.Campo(&R::xNome, {"#13", "xNome", tcStr, 2, 60, REQ, "Razão social ou Nome"})
            .Subgrupo(&R::enderFerro, GrupoEnderFerro());
        return d;
    }();
    return g;
}

// A wagon of the rail modal. GrupoFerrov lists it only under v2.
const G<TDetVagCollectionItem>& GrupoDetVag()
{
    static const auto g = [] {
        using R = TDetVagCollectionItem;
        G<R> d("detVag");
        // nVag is held as an integer with minimum and maximum both 8, so a shorter number does not
        // have the expected width. The capacity and the two weights are in tonnes, not in
        // kilograms as in the road vehicle.
        d.Campo(&R::nVag, {"#24", "nVag", tcInt, 8, 8, REQ, "Identificação do vagão"})
            .Campo(&R::cap, {"#25", "cap", tcDe2, 1, 5, OPT, "Capacidade em Toneladas"})
            .Campo(&R::tpVag, {"#26", "tpVag", tcStr, 3, 3, OPT, "Tipo de Vagão"})
            .Campo(&R::pesoR, {"#27", "pesoR", tcDe2, 1, 5, REQ, "Peso Real em Toneladas"})
            .Campo(&R::pesoBC,
                   {"#28", "pesoBC", tcDe2, 1, 5, REQ, "Peso Base de Calculo de Frete em Toneladas"});
        return d;
    }();
    return g;
}

// Mutual traffic: from layout 3.00 on it carries the freight, the origin key and the railways
// involved, which the oldest layout puts in ferrov itself. It reads the railways of the rail group.
const G<TFerrov>& GrupoTrafMut()
{
    // The record is TFerrov and not its trafMut member, because the group needs three things from
    // the parent: the traffic type that opens it, the trafMut data and the list of railways.
    static const auto g = [] {
        using R = TFerrov;
        // Only mutual traffic opens the group. With any other type, trafMut data and the railways
        // listed under it stay out of the document.
        G<R> d("trafMut", [](const W&, const R& r) { return r.tpTraf == ttMutuo; });
        d.Proprio(
             [](W& w, xmlNode* pai, const R& r) {
                 const auto& t = r.trafMut;
                 // respFat and ferrEmi share one code table, which is why the reader below can use
                 // a single helper for both.
                 w.Anexar(pai, w.AddNode(tcStr, "#04", "respFat", 1, 1, REQ, RespFatToStr(t.respFat),
                                         "Responsável pelo Faturamento"));
                 w.Anexar(pai, w.AddNode(tcStr, "#05", "ferrEmi", 1, 1, REQ, RespFatToStr(t.ferrEmi),
                                         "Ferrovia Emitente do CTe"));
                 // Under v2 the group ends after the two codes; freight and railways are written
                 // by GrupoFerrov itself in that layout.
                 if (v2(w))
                     return;
                 // Layout 4.00 requires the freight of the mutual traffic, zero included.
                 w.Anexar(pai, w.AddNode(tcDe2, "#06", "vFrete", 1, 15, v4(w) ? REQ : OPT, t.vFrete,
                                         "Valor Total do Frete"));
                 // Separators are removed first, so that a key typed with spaces or dots still
                 // measures 44. The stripped text is used for both the element and the check,
                 // which keeps them about the same value.
                 const std::string chave = dfe::SomenteLetrasENumeros(t.chCTeFerroOrigem);
                 w.Anexar(pai,
                          w.AddNode(tcStr, "#07", "chCTeFerroOrigem", 44, 44, OPT, chave, "Chave do DFe"));
                 // An empty key is accepted, since the element is optional. A filled one that
                 // fails validation is reported after being written, so it remains visible in the
                 // document.
                 w.Invalido(!chave.empty() && !dfe::ValidarChave(chave), "#07", "chCTeFerroOrigem",
                            "Chave do DFe");
             },
             [](xmlNode* no, R& r) {
                 auto& t = r.trafMut;
                 // An absent element gives an empty text, which does not end the reading; the
                 // field then takes whatever the table returns for it. A text that is present but
                 // unknown does end it, with the tag and the text in the error.
                 auto codigo = [no](const char* tag, TrespFat& v) {
                     const std::string s = Str(no, tag);
                     bool ok = true;
                     v = StrToRespFat(ok, s);
                     if (!ok && !s.empty())
                         PoliticaCTe::CodigoInvalido(tag, s);
                 };
                 codigo("respFat", t.respFat);
                 codigo("ferrEmi", t.ferrEmi);
                 PoliticaCTe::Ler(no, {"", "vFrete", tcDe2, 1, 15, OPT, ""}, t.vFrete);
                 PoliticaCTe::Ler(no, {"", "chCTeFerroOrigem", tcStr, 44, 44, OPT, ""}, t.chCTeFerroOrigem);
             })
            .Lista(&R::ferroEnv, GrupoFerroEnv(), Se<R>(v3ou4));
        return d;
    }();
    return g;
}

} // namespace

// The road modal of the CT-e. Apart from RNTRC and the collection orders, everything here depends
// on v2, so a later layout writes just those two.
const G<TRodo>& GrupoRodo()
{
    static const auto g = [] {
        using R = TRodo;
        G<R> d("rodo");
        // Vehicles and drivers belong to a full load under v2. Both tests matter: in layout 3.00 a
        // record with lota equal to ltSim still writes neither. The lists and their limits share
        // this one condition and so cannot drift apart.
        auto lotacao = [](const W& w, const R& r) { return v2(w) && r.lota == ltSim; };
        RNTRC(d, "#02");
        d.Campo(&R::dPrev, {"#03", "dPrev", tcDat, 10, 10, REQ, "Data prevista de entrega"}, Se<R>(v2))
            .Codigo(&R::lota, {"#04", "lota", tcStr, 1, 1, REQ, "Indicador de lotação"}, &TpLotacaoToStr,
                    &StrToTpLotacao, Se<R>(v2))
            .Campo(&R::CIOT,
                   {"#05", "CIOT", tcStr, 12, 12, OPT, "Código Identificador da Operação de Transporte"},
                   Se<R>(v2))
            .Lista(&R::occ, GrupoOcc());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.occ; }, 10, "10", "#06", "occ", "Ordens de Coleta associados");
        d.Lista(&R::valePed, GrupoValePed(), Se<R>(v2));
        // The limit repeats the condition of its list. Otherwise 1000 vouchers held in a model
        // written in layout 3.00 would be reported as exceeding 990, although none of them goes
        // into the document.
        Limite<R>(
            d, [](auto& r) -> auto& { return r.valePed; }, 990, "990", "#16", "valePed",
            "Valor do Vale-Pedagio", Se<R>(v2));
        d.Lista(&R::veic, GrupoVeic(), lotacao);
        Limite<R>(
            d, [](auto& r) -> auto& { return r.veic; }, 4, "4", "#21", "veic", "Veiculos", lotacao);
        d.Lista(&R::lacRodo, GrupoLacRodo(), Se<R>(v2));
        Limite<R>(
            d, [](auto& r) -> auto& { return r.lacRodo; }, 990, "990", "#41", "lacRodo", "Grupo de lacres",
            Se<R>(v2));
        d.Lista(&R::moto, GrupoMoto(), lotacao);
        Limite<R>(
            d, [](auto& r) -> auto& { return r.moto; }, 990, "990", "#43", "moto", "Motoristas", lotacao);
        return d;
    }();
    return g;
}

// The road modal of the CT-e OS. GrupoInfModal chooses between this and GrupoRodo by the kind of
// document.
const G<TRodoOS>& GrupoRodoOS()
{
    static const auto g = [] {
        using R = TRodoOS;
        G<R> d("rodoOS");
        TAFOuRegistro(d, "#02", "#03");
        // Both groups decide for themselves whether they appear: the vehicle by its plate, the
        // charter by the service type and the charter type.
        d.Subgrupo(&R::veic, GrupoVeicOS()).Subgrupo(&R::infFretamento, GrupoInfFretamento());
        return d;
    }();
    return g;
}

// The air modal. Position in the chain is what differs between layouts here: natCarga is described
// on both sides of the tariff, under conditions for different layouts, so that each document gets
// it in the place its schema expects.
const G<TAereo>& GrupoAereo()
{
    static const auto g = [] {
        using R = TAereo;
        G<R> d("aereo");
        d.Campo(&R::nMinu, {"#02", "nMinu", tcInt, 9, 9, OPT, "Número da Minuta"})
            .Campo(&R::nOCA, {"#03", "nOCA", tcStr, 11, 11, OPT, "Número Operacional do Conhecimento Aéreo"})
            // Layout 4.00 requires the forecast delivery date.
            .Campo(&R::dPrevAereo, {"#04", "dPrevAereo", tcDat, 10, 10, OPT, "Data prevista de entrega"}, {},
                   ExigidoNaVersao4<R>)
            .Campo(&R::xLAgEmi, {"#05", "xLAgEmi", tcStr, 1, 20, OPT, "Identificação do Emissor"}, Se<R>(v2))
            .Campo(&R::IdT, {"#06", "IdT", tcStr, 1, 14, OPT, "Identificação Interna do Tomador"}, Se<R>(v2))
            // The nature of the cargo comes before the tariff from layout 3.00 on.
            .Subgrupo(&R::natCarga, GrupoNatCarga(), Se<R>(v3ou4))
            .Subgrupo(&R::tarifa, GrupoTarifa())
            .Subgrupo(&R::natCarga, GrupoNatCarga(), Se<R>(v2))
            .Lista(&R::peri, GrupoPeri(), Se<R>(v3ou4));
        // Same condition as the list of dangerous goods, so that goods kept in a model written
        // under v2 are not counted.
        Limite<R>(
            d, [](auto& r) -> auto& { return r.peri; }, 990, "990", "#369", "peri", "Produtos Perigosos",
            Se<R>(v3ou4));
        return d;
    }();
    return g;
}

// The waterway modal, with barges and containers as its lists.
const G<TAquav>& GrupoAquav()
{
    static const auto g = [] {
        using R = TAquav;
        G<R> d("aquav");
        // Shared by all the fields that stop at v2, so the set that disappears in later layouts
        // can be recognised by this name.
        auto antigo = Se<R>(v2);
        d.Campo(&R::vPrest, {"#02", "vPrest", tcDe2, 1, 15, REQ, "Valor da prestação BC do AFRMM"})
            .Campo(&R::vAFRMM, {"#03", "vAFRMM", tcDe2, 1, 15, REQ, "Valor da AFRMM"})
            .Campo(&R::nBooking, {"#04", "nBooking", tcStr, 1, 10, OPT, "Número do Booking"}, antigo)
            .Campo(&R::nCtrl, {"#05", "nCtrl", tcStr, 1, 10, OPT, "Número de Controle"}, antigo)
            .Campo(&R::xNavio, {"#06", "xNavio", tcStr, 1, 60, REQ, "Identificação do Navio"})
            .Lista(&R::balsa, GrupoBalsa());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.balsa; }, 3, "3", "#07", "balsa", "Identificador da Balsa");
        // tpNav is described here as required under v2, before irin, and once more after the
        // containers for later layouts. Both descriptions fill the same member.
        d.Campo(&R::nViag, {"#09", "nViag", tcStr, 1, 10, OPT, "Número da Viagem"})
            .Codigo(&R::direc, {"#10", "direc", tcStr, 1, 1, REQ, "Direção"}, &DirecToStr, &StrToDirec)
            .Campo(&R::prtEmb, {"#11", "prtEmb", tcStr, 1, 60, OPT, "Porto de Embarque"}, antigo)
            .Campo(&R::prtTrans, {"#12", "prtTrans", tcStr, 1, 60, OPT, "Porto de Transbordo"}, antigo)
            .Campo(&R::prtDest, {"#13", "prtDest", tcStr, 1, 60, OPT, "Porto de Destino"}, antigo)
            .Codigo(&R::tpNav, {"#14", "tpNav", tcStr, 1, 1, REQ, "Tipo de Navegação"},
                    CTE_DFE_CODIGO(TpNavegacaoToStr, StrToTpNavegacao), antigo)
            .Campo(&R::irin, {"#15", "irin", tcStr, 1, 10, REQ, "Irin do navio sempre deverá ser informado"})
            .Lista(&R::detCont, GrupoDetCont());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.detCont; }, 999, "999", "#16", "detCont",
            "Detalhamento dos Containers");
        // In layouts 3.00 and 4.00 the navigation type is optional and closes the group, hence a
        // second description with its own id and occurrence. Removing either one would lose the
        // field in the layouts it serves.
        d.Codigo(&R::tpNav, {"#28", "tpNav", tcStr, 1, 1, OPT, "Tipo de Navegação"},
                 CTE_DFE_CODIGO(TpNavegacaoToStr, StrToTpNavegacao), Se<R>(v3ou4));
        return d;
    }();
    return g;
}

// The rail modal. Where the railways go depends on the layout, and this group and GrupoTrafMut
// share that work over the same ferroEnv list.
const G<TFerrov>& GrupoFerrov()
{
    static const auto g = [] {
        using R = TFerrov;
        G<R> d("ferrov");
        auto antigo = Se<R>(v2);
        // trafMut is added without a member pointer, so it receives this same TFerrov record. The
        // ids do not follow the sequence (#22 precedes #07); the order of the calls is what
        // counts.
        d.Codigo(&R::tpTraf, {"#02", "tpTraf", tcStr, 1, 1, REQ, "Tipo de Tráfego"}, &TpTrafToStr,
                 &StrToTpTraf)
            .Subgrupo(GrupoTrafMut())
            .Campo(&R::fluxo, {"#22", "fluxo", tcStr, 1, 10, REQ, "Fluxo Ferroviário"})
            .Campo(&R::idTrem, {"#07", "idTrem", tcStr, 1, 7, OPT, "Identificação do Trem"}, antigo)
            .Campo(&R::vFrete, {"#08", "vFrete", tcDe2, 1, 15, OPT, "Valor Total do Frete"}, antigo)
            // The oldest layout lists the railways here; later ones inside trafMut, which reads
            // them: an absent list here leaves them.
            .Proprio(
                [](W& w, xmlNode* pai, const R& r) {
                    // The opposite of the condition in GrupoTrafMut, which lists the railways for
                    // the later layouts. Without this test a mutual traffic document in layout
                    // 3.00 would carry them twice.
                    if (v2(w))
                        for (const auto& f : r.ferroEnv)
                            w.Anexar(pai, GrupoFerroEnv().Escrever(w, f));
                },
                [](xmlNode* no, R& r) {
                    const auto ferrovias = Filhos(no, "ferroEnv");
                    // The test must come before Clear. For a layout 3.00 document with two
                    // railways inside trafMut, nothing is found here, and clearing first would
                    // throw away the two that were just read.
                    if (ferrovias.empty())
                        return;
                    r.ferroEnv.Clear();
                    // Each element gets a fresh item, filled by the same description that wrote
                    // it.
                    for (xmlNode* f : ferrovias)
                        GrupoFerroEnv().Ler(f, r.ferroEnv.New());
                })
            .Lista(&R::detVag, GrupoDetVag(), antigo);
        // Carries the condition of the wagon list: the 990 wagons are only counted where they are
        // written.
        Limite<R>(
            d, [](auto& r) -> auto& { return r.detVag; }, 990, "990", "#23", "detVag",
            "Identificação do vagão", antigo);
        return d;
    }();
    return g;
}

// The pipeline modal. It has no layout conditions: its start and end dates are required, the rest
// is optional.
const G<TDuto>& GrupoDuto()
{
    static const auto g = [] {
        using R = TDuto;
        G<R> d("duto");
        // The tariff uses tcDe6, unlike the other money values of the modals, which use tcDe2;
        // changing it to match them would lose precision.
        d.Campo(&R::vTar, {"#02", "vTar", tcDe6, 1, 15, OPT, "Valor da Tarifa"})
            .Campo(&R::dIni, {"#03", "dIni", tcDat, 10, 10, REQ, "Data inicial"})
            .Campo(&R::dFim, {"#04", "dFim", tcDat, 10, 10, REQ, "Data final"})
            .Codigo(&R::classDuto, {"#05", "classDuto", tcStr, 1, 1, OPT, "Classificação do Dutoviário"},
                    &ClassDutoToStr,
                    [](bool& ok, const std::string& t) {
                        // StrToClassDuto takes no success flag, so this adapter gives it the
                        // signature Codigo expects. With ok fixed at true, a text outside the
                        // table does not end the reading, unlike the other codes.
                        ok = true;
                        return StrToClassDuto(t);
                    })
            .Codigo(&R::tpContratacao,
                    {"#06", "tpContratacao", tcStr, 1, 1, OPT,
                     "Tipo de contratação do serviço de transporte (apenas para gasoduto)"},
                    &TpContratacaoToStr,
                    [](bool& ok, const std::string& t) {
                        // Same adapter as for classDuto, since StrToTpContratacao has no success
                        // flag either.
                        ok = true;
                        return StrToTpContratacao(t);
                    })
            .Campo(&R::codPontoEntrada,
                   {"#07", "codPontoEntrada", tcStr, 2, 20, OPT, "Código do Ponto de Entrada"})
            .Campo(&R::codPontoSaida, {"#08", "codPontoSaida", tcStr, 2, 20, OPT, "Código do Ponto de Saída"})
            .Campo(&R::nContrato,
                   {"#09", "nContrato", tcStr, 2, 20, OPT, "Número do Contrato de Capacidade"});
        return d;
    }();
    return g;
}

// The multimodal group. The XML has three levels, multimodal, seg and infSeg, but the model is
// flat: all three descriptions work on the same TMultimodal record, which is why the subgroups are
// added without a member pointer.
const G<TMultimodal>& GrupoMultimodal()
{
    static const auto infSeg = [] {
        using R = TMultimodal;
        G<R> d("infSeg");
        d.Campo(&R::xSeg, {"#06", "xSeg", tcStr, 1, 30, OPT, "Nome da Seguradora"});
        // The insurer's CNPJ, which the schema requires beside its name.
        CNPJ<R>(
            d, [](auto& r) -> auto& { return r.CNPJ; }, "#07");
        return d;
    }();
    static const auto seg = [] {
        using R = TMultimodal;
        // The insurer's name opens the insurance group. A policy or endorsement number without it
        // is not written, and under v2 the group does not exist.
        G<R> d("seg", [](const W& w, const R& r) { return v3ou4(w) && !r.xSeg.empty(); });
        // Layout 4.00 requires the policy and the endorsement beside the insurer.
        d.Subgrupo(infSeg)
            .Campo(&R::nApol, {"#08", "nApol", tcStr, 1, 20, OPT, "Número da Apólice"}, {}, ExigidoNaVersao4<R>)
            .Campo(&R::nAver, {"#09", "nAver", tcStr, 1, 20, OPT, "Número da Averbação"}, {},
                   ExigidoNaVersao4<R>);
        return d;
    }();
    static const auto g = [] {
        using R = TMultimodal;
        G<R> d("multimodal");
        // Layout 4.00 takes 20 characters at most.
        d.Campo(&R::COTM,
                {"#02", "COTM", tcStr, 1, 255, REQ, "Número do Certificado do Operador de Transporte Multimodal"},
                {},
                [](const W& w, const R&, CampoDescrito& c) {
                    // Only the maximum changes. A certificate number of 25 characters fits the 255
                    // of layout 3.00 but exceeds the 20 of layout 4.00.
                    if (v4(w))
                        c.maximo = 20;
                })
            .Codigo(&R::indNegociavel, {"#03", "indNegociavel", tcStr, 1, 1, REQ, "Indicador Negociável"},
                    &IndNegociavelToStr, &StrToIndNegociavel)
            .Subgrupo(seg);
        return d;
    }();
    return g;
}

// Holds the modal of the normal CT-e and of the CT-e OS. Every modal is described, and the
// conditions leave at most one of them for a given document.
const G<TInfCTeNorm>& GrupoInfModal()
{
    static const auto g = [] {
        using R = TInfCTeNorm;
        // The CT-e always carries its modal; the CT-e OS only for road transport other than
        // valuables.
        G<R> d("infModal", [](const W& w, const R&) {
            // Any other kind of document gets no infModal from this group. For the CT-e OS the
            // modal and the service type are both tested here, so the subgroups need not repeat
            // the service type.
            return ehCTe(w) ||
                   (ehOS(w) && w.CTe.ide.modal == mdRodoviario && w.CTe.ide.tpServ != tsTranspValores);
        });
        // m is captured by value because the returned condition outlives the call to modal; a
        // reference to the parameter would dangle by the time a document is written.
        auto modal = [](TpcnTpModal m) { return [m](const W& w, const R&) { return w.CTe.ide.modal == m; }; };
        // The attribute is set on infModal itself, using the version of the document being
        // written, so the two cannot differ. The reader's half is empty on purpose of form:
        // nothing in the model holds this attribute. The road entries then split on ehOS, which
        // keeps rodo and rodoOS from appearing together.
        d.Proprio([](W& w, xmlNode* pai,
                     const R&) { W::SetAttribute(pai, "versaoModal", VersaoCTeToStr(w.VersaoDF)); },
                  [](xmlNode*, R&) {})
            .Subgrupo(&R::rodo, GrupoRodo(),
                      [](const W& w, const R&) { return w.CTe.ide.modal == mdRodoviario && !ehOS(w); })
            .Subgrupo(&R::rodoOS, GrupoRodoOS(),
                      [](const W& w, const R&) { return w.CTe.ide.modal == mdRodoviario && ehOS(w); })
            .Subgrupo(&R::aereo, GrupoAereo(), modal(mdAereo))
            .Subgrupo(&R::aquav, GrupoAquav(), modal(mdAquaviario))
            .Subgrupo(&R::ferrov, GrupoFerrov(), modal(mdFerroviario))
            .Subgrupo(&R::duto, GrupoDuto(), modal(mdDutoviario))
            .Subgrupo(&R::multimodal, GrupoMultimodal(), modal(mdMultimodal));
        return d;
    }();
    return g;
}

// The modal of the simplified CT-e, limited to road, air and waterway. It reuses the groups of the
// normal CT-e, so a change in any of those three reaches this document as well.
const G<TinfModal>& GrupoInfModalSimp()
{
    static const auto g = [] {
        using R = TinfModal;
        G<R> d("infModal");
        // The road test needs no ehOS exclusion as in GrupoInfModal, because rodoOS is not among
        // the choices here.
        auto modal = [](TpcnTpModal m) { return [m](const W& w, const R&) { return w.CTe.ide.modal == m; }; };
        d.Proprio([](W& w, xmlNode* pai,
                     const R&) { W::SetAttribute(pai, "versaoModal", VersaoCTeToStr(w.VersaoDF)); },
                  [](xmlNode*, R&) {})
            .Subgrupo(&R::rodo, GrupoRodo(), modal(mdRodoviario))
            .Subgrupo(&R::aereo, GrupoAereo(), modal(mdAereo))
            .Subgrupo(&R::aquav, GrupoAquav(), modal(mdAquaviario));
        return d;
    }();
    return g;
}

} // namespace cte::desc
