// The CT-e code tables: codes both ways, the tables that differ from the plain rule, the printed
// texts, versions, models, services, schemas and event codes.
#include "fiscal/cte/model/conversao_cte.h"
#include "fiscal/dfe/dfe_exception.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cte;

namespace {

template <typename E> struct Leitura
{
    E valor;
    bool ok;
};

template <typename E> Leitura<E> Ler(E (*f)(bool&, std::string_view), std::string_view texto)
{
    bool ok = true;
    const E v = f(ok, texto);
    return {v, ok};
}

} // namespace

TEST(CodigosCTe, LeiturasComOk)
{
    const struct
    {
        const char* caso;
        std::function<bool()> confere;
    } casos[] = {
        {"tpServ 5 não existe",
         [] {
             auto l = Ler(&StrToTpServ, "5");
             return l.valor == tsNormal && !l.ok;
         }},
        {"tpServ 9",
         [] {
             auto l = Ler(&StrToTpServ, "9");
             return l.valor == tsGTV && l.ok;
         }},
        {"direção em minúscula",
         [] {
             auto l = Ler(&StrToDirec, "s");
             return l.valor == drSul && l.ok;
         }},
        {"proprietário vazio",
         [] {
             auto l = Ler(&StrToTpPropVeic, "");
             return l.valor == tpProprio && !l.ok;
         }},
        {"período -1",
         [] {
             auto l = Ler(&StrToTpPer, "-1");
             return l.valor == tdNaoInformado && l.ok;
         }},
        {"hora -1",
         [] {
             auto l = Ler(&StrToTpHor, "-1");
             return l.valor == thNaoInformado && l.ok;
         }},
        {"fretamento vazio",
         [] {
             auto l = Ler(&StrToTpFretamento, "");
             return l.valor == tfNenhum && l.ok;
         }},
        {"CRT vazio",
         [] {
             auto l = Ler(&StrToCRT, "");
             return l.valor == crtNenhum && l.ok;
         }},
        {"modelo 57 é o CT-e",
         [] {
             auto l = Ler(&StrToModeloCTe, "57");
             return l.valor == moCTe && l.ok;
         }},
        {"modelo 67",
         [] {
             auto l = Ler(&StrToModeloCTe, "67");
             return l.valor == moCTeOS && l.ok;
         }},
        {"modelo 58 não existe",
         [] {
             auto l = Ler(&StrToModeloCTe, "58");
             return l.valor == moCTe && !l.ok;
         }},
        {"manuseio de um dígito",
         [] {
             auto l = Ler(&StrToCInfManu, "1");
             return l.valor == im01 && !l.ok;
         }},
        {"manuseio 15",
         [] {
             auto l = Ler(&StrToCInfManu, "15");
             return l.valor == im15 && l.ok;
         }},
        {"serviço em minúsculas",
         [] {
             auto l = Ler(&StrToServicoCTe, "cterecepcaoos");
             return l.valor == scRecepcaoOS && l.ok;
         }},
        {"endereço do QR code não é serviço",
         [] {
             auto l = Ler(&StrToServicoCTe, "URL-QRCode");
             return l.valor == scRecepcao && !l.ok;
         }},
        {"versão 3.00",
         [] {
             auto l = Ler(&StrToVersaoCTe, "3.00");
             return l.valor == ve300 && l.ok;
         }},
        {"documento anterior 13",
         [] {
             auto l = Ler(&StrToTpDocAnt, "13");
             return l.valor == daBL && l.ok;
         }},
        {"documento anterior 14 não existe",
         [] {
             auto l = Ler(&StrToTpDocAnt, "14");
             return l.valor == daCTRC && !l.ok;
         }},
        {"espaços não são aparados",
         [] {
             auto l = Ler(&StrToTpCT, " 1");
             return l.valor == tcNormal && !l.ok;
         }},
    };
    for (const auto& c : casos)
        EXPECT_TRUE(c.confere()) << c.caso;
}

TEST(CodigosCTe, Escritas)
{
    const struct
    {
        std::string obtido, esperado;
    } casos[] = {
        {TpServToStr(tsTranspPessoas), "6"},
        {TpPerToStr(tdNaoInformado), "-1"},
        {ModeloCTeToStr(moCTeSimp), "57"},
        {ModeloCTeToStr(moGTVe), "64"},
        {ModeloCTeToPrefixo(moCTeSimp), "CTeSimp"},
        {ModeloCTeToPrefixo(moCTe), "CTe"},
        {CInfManuToStr(im10), ""},
        {CInfManuToStr(im09), "9"},
        {CInfManuToStr(im99), "99"},
        {CInfManuDoisDigitos(im10), "10"},
        {ServicoCTeToStr(scURLQRCode), ""},
        {ServicoCTeToStr(scRecepcaoSimp), "CTeRecepcaoSimp"},
        {SchemaCTeToStr(schevCancCTe), "evCancCTe"},
        {SchemaCTeToStr(ServicoCTeToSchema(scRecepcaoSinc)), "CTe"},
        {SchemaDoServico("CTeConsultaProtocolo"), "consSitCTe"},
        {SchemaDoServico("URL-ConsultaCTe"), ""},
        {VersaoModalCTe(ve300, mdDutoviario), "3.00"},
        {VersaoModalCTe(ve400, static_cast<TpcnTpModal>(9)), ""},
        {ClassDutoToStr(cdNenhum), ""},
        {TpCTToStrText(tcAnulacao), "ANULAÇÃO"},
        {TpServToStrText(tsIntermediario), "REDESP. INTERMEDIÁRIO"},
        {TpTomadorToStrText(tmDestinatario), "DESTINATARIO"},
        {TpforPagToStrText(fpAPagar), "A PAGAR"},
        {TpRspSeguroToStrText(rsTomadorServico), "TOMADOR SERVICO"},
        {TpMotivoToDesc(tmNaoEncontrado), "Não Encontrado"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

TEST(CodigosCTe, Versoes)
{
    bool ok = false;
    EXPECT_EQ(DblToVersaoCTe(ok, 3), ve300);
    EXPECT_TRUE(ok);
    EXPECT_EQ(DblToVersaoCTe(ok, 3.1), ve200);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(VersaoCTeToDbl(ve400), 4);
}

// The pipeline tables read exactly and refuse what they do not know.
TEST(CodigosCTe, DutoRecusaCodigoDesconhecido)
{
    EXPECT_EQ(StrToClassDuto(""), cdNenhum);
    EXPECT_EQ(StrToTpContratacao("3"), tcCapacidadeContratada);
    try {
        StrToClassDuto("4");
        ADD_FAILURE() << "aceitou";
    } catch (const EZEDiException& e) {
        EXPECT_EQ(e.Mensagem().toStdString(), "Valor string inválido para TclassDuto: 4");
    }
    EXPECT_THROW(StrToTpContratacao("a"), EZEDiException);
}

TEST(CodigosCTe, EventosDoCTe)
{
    bool ok = false;
    EXPECT_EQ(StrToTpEventoCTe(ok, "110112"), evNaoMapeado);
    EXPECT_FALSE(ok);
    for (const char* codigo : {"110110", "110111", "110113", "110160", "110170", "110180", "110181", "610110",
                               "310610", "310611", "610111", "110190", "110191", "510630"}) {
        const TpcnTpEvento e = StrToTpEventoCTe(ok, codigo);
        EXPECT_TRUE(ok) << codigo;
        EXPECT_EQ(TpEventoToStr(e).toStdString(), codigo);
        // The common layer reads distributed CT-e events through this table.
        EXPECT_EQ(StrToTpEventoDFe(ok, codigo, "CTe"), e);
    }
}
