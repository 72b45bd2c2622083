#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfe/messages/evento_nfe.h"
#include "fiscal/nfe/model/conversao_nfe.h"

#include <gtest/gtest.h>
#include <utility>

// Kept apart: the common layer's tables and the NF-e tables share member names.
TEST(CodigosNFe, EventosNFeRegistradosNoInicio)
{
    nfe::RegistrarEventosNFe();
    nfe::RegistrarEventosNFe();
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, QStringLiteral("110112"), QStringLiteral("nfe")), 53);
    EXPECT_TRUE(ok);
}

// Every event a note may carry has its description, the ones it receives from others too (the
// distribution's answers and the event printouts show it); an unknown one has none.
TEST(CodigosNFe, DescricaoDeCadaEventoRecebidoOuEnviado)
{
    nfe::RegistrarEventosNFe();
    const struct
    {
        const char* codigo;
        const char* descricao;
    } casos[] = {
        {"110110", "Carta de Correcao"},
        {"110112", "Cancelamento por substituicao"},
        {"210210", "Ciencia da Operacao"},
        {"610500", "Registro de Passagem NF-e"},
        {"610501", "Registro de Passagem para NF-e Cancelado"},
        {"610550", "Registro de Passagem para NF-e RFID"},
        {"610600", "CT-e Autorizado para NF-e"},
        {"610601", "CT-e Cancelado"},
        {"610610", "MDF-e Autorizado"},
        {"310610", "MDF-e Autorizado"},
        {"610611", "MDF-e Cancelado"},
        {"310611", "MDF-e Cancelado"},
        {"990900", "Vistoria SUFRAMA"},
        {"990910", "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
        {"411500", "Evento Fisco"},
        {"411503", "Evento Fisco"},
        {"110180", "Comprovante de Entrega do CT-e"},
        {"111502", "Cancelamento de Pedido de Prorrogacao"},
        {"110751", "Cancelamento Conciliação Financeira"},
        {"610110", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(nfe::DescricaoEventoNFe(nfe::TipoEventoNFeDoCodigo(c.codigo)), c.descricao);
    }
    // The types of the other documents' codes, which an NF-e's code reader does not know.
    const std::pair<TpcnTpEvento, const char*> outros[] = {
        {evCTeAutorizado, "CT-e Autorizado"},
        {evEPEC, "EPEC"},
        {evInclusaoCondutor, "Inclusao Condutor"},
        {evMultiModal, "Registro Multimodal"},
        {evRegistroPassagem, "Registro de Passagem"},
        {evRegistroPassagemBRId, "Registro de Passagem BRId"},
        {evEncerramento, "Encerramento"},
    };
    for (const auto& [tipo, descricao] : outros) {
        SCOPED_TRACE(descricao);
        EXPECT_EQ(nfe::DescricaoEventoNFe(tipo), descricao);
    }
}
