/*
 * Turns the manifest's enumerations into the code texts of the XML and back, and maps services to
 * schemas and layout versions to numbers. One private table per enumeration serves both
 * directions, so writing and reading cannot drift apart: a ToStr function asks the table for its
 * texto, the StrTo partner for its membro. Each table is built on first use inside a function and
 * lives as long as the program. The event codes differ: their members belong to a shared type, so
 * their positions are listed by hand, and their reader is registered while the program loads.
 */
#include "fiscal/mdfe/model/conversao_mdfe.h"

#include <QList>
#include <QStringList>

namespace mdfe {

namespace {

// One code table: the codes and the members they stand for, in declaration order.
template <typename E> struct TabelaMDFe
{
    // The two lists run in parallel: codigos[i] is the text of the member whose integer value is
    // membros[i], so an entry added to one needs its partner at the same position in the other.
    QStringList codigos;
    QList<int> membros;

    // The shared helpers work on plain integers; the casts to and from E keep the tables typed, so
    // a caller cannot ask one table for another enumeration's code.
    QString texto(E v) const { return EnumeradoToStr(int(v), codigos, membros); }
    E membro(bool& ok, const QString& s) const { return E(StrToEnumerado(ok, s, codigos, membros)); }
};

// Pairs the i-th code with the integer i, so it fits only an enumeration whose members count up
// from 0 in the order of the codes. A member inserted in the header without its code here shifts
// the meaning of those after it. Example: in tabelaEmitente "3" sits at position 2 and so stands
// for emCTeGlobalizado.
template <typename E> TabelaMDFe<E> emOrdem(QStringList codigos)
{
    TabelaMDFe<E> t;
    for (int i = 0; i < codigos.size(); ++i)
        t.membros << i;
    // Moved only after the loop has used its size, since a moved-from list can no longer be relied
    // on to hold its entries.
    t.codigos = std::move(codigos);
    return t;
}

// The return type is deduced from the body, so these table functions have to be defined above the
// conversions that call them.
const auto& tabelaEmitente()
{
    static const auto t = emOrdem<TTipoEmitenteMDFe>({"1", "2", "3"});
    return t;
}
const auto& tabelaModal()
{
    static const auto t = emOrdem<TModalMDFe>({"1", "2", "3", "4"});
    return t;
}
const auto& tabelaTransportador()
{
    static const auto t = emOrdem<TTransportadorMDFe>({"0", "1", "2", "3"});
    return t;
}
const auto& tabelaRspSeguro()
{
    static const auto t = emOrdem<TRspSeguroMDFe>({"1", "2"});
    return t;
}
const auto& tabelaTipoCarga()
{
    // The leading zero belongs to the code. The member's value is one less than the number: "05"
    // is at position 4, cgCargaGeral.
    static const auto t =
        emOrdem<TTipoCargaMDFe>({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"});
    return t;
}
const auto& tabelaIndPag()
{
    static const auto t = emOrdem<TIndPagMDFe>({"0", "1"});
    return t;
}
const auto& tabelaComponente()
{
    // Position picks the member, not the number in the text: "99" is the fifth code and so means
    // cpOutros, value 4.
    static const auto t = emOrdem<TComponenteMDFe>({"01", "02", "03", "04", "99"});
    return t;
}
const auto& tabelaAltoDesemp()
{
    // With adSim first, an unknown text comes back as adSim with ok cleared, so a caller that
    // ignored ok would take it for a yes.
    static const auto t = emOrdem<TIndAltoDesempMDFe>({"1", ""});
    return t;
}
const auto& tabelaValePed()
{
    static const auto t = emOrdem<TTipoValePedMDFe>({"", "01", "02", "03", "04"});
    return t;
}
const auto& tabelaCategComb()
{
    // The codes have gaps, and the number is not the count of axles: "10" is at position 6 and so
    // means ccComercial7Eixos.
    static const auto t =
        emOrdem<TCategCombVeicMDFe>({"", "02", "04", "06", "07", "08", "10", "11", "12", "13", "14"});
    return t;
}
const auto& tabelaAntecip()
{
    // The entry for anNenhum pushes the digits one place on: "1" is at position 2, anPermite, not
    // the member whose value is 1.
    static const auto t = emOrdem<TTipoAntecipMDFe>({"", "0", "1", "2"});
    return t;
}
const auto& tabelaServicos()
{
    // Covers the first eight members of TLayOutMDFe; lyURLQRCode and lyURLConsulta name no service
    // and have no entry. They must stay last in the enumeration, or the positions of the services
    // shift.
    static const auto t =
        emOrdem<TLayOutMDFe>({"MDFeRecepcao", "MDFeRetRecepcao", "MDFeConsultaProtocolo", "MDFeStatusServico",
                              "RecepcaoEvento", "MDFeConsNaoEnc", "MDFeDistDFeInt", "MDFeRecepcaoSinc"});
    return t;
}

// The ten event codes of the manifest and the position of the shared member each stands for
// (several codes occur twice in the shared type: the position tells them apart).
const TabelaMDFe<TpcnTpEvento>& tabelaEventos()
{
    // The positions follow the shared enumeration, so a member inserted there before one of them
    // changes what these codes mean without a compile error. Example: "110112" is the third code
    // and takes the third position, 7.
    static const TabelaMDFe<TpcnTpEvento> t{
        {"-99999", "110111", "110112", "110114", "110115", "110116", "310112", "510620", "110117", "110118"},
        {0, 2, 7, 9, 57, 61, 63, 12, 69, 70}};
    return t;
}

} // namespace

TpcnTpEvento StrToTpEventoMDFe(bool& ok, const QString& codigo)
{
    // "-99999" is itself an entry, so it gives position 0 with ok set; an unknown code ends at the
    // same position with ok cleared. Only ok tells them apart.
    return tabelaEventos().membro(ok, codigo);
}

void RegistrarEventosMDFe()
{
    RegisterStrToTpEventoDFe(&StrToTpEventoMDFe, QStringLiteral("MDFe"));
}

namespace {
// Known from start-up, so the shared reading of event codes finds the manifest's before any
// component exists (a distributed or saved event read on its own). The common layer's registry
// is built on first use, so this runs safely among the static initialisers.
const bool eventosMDFeRegistrados = (RegistrarEventosMDFe(), true);
} // namespace

QString TpEmitenteMDFeToStr(TTipoEmitenteMDFe v)
{
    return tabelaEmitente().texto(v);
}
TTipoEmitenteMDFe StrToTpEmitenteMDFe(bool& ok, const QString& s)
{
    return tabelaEmitente().membro(ok, s);
}
QString ModalMDFeToStr(TModalMDFe v)
{
    return tabelaModal().texto(v);
}
TModalMDFe StrToModalMDFe(bool& ok, const QString& s)
{
    return tabelaModal().membro(ok, s);
}
QString TransportadorMDFeToStr(TTransportadorMDFe v)
{
    return tabelaTransportador().texto(v);
}
TTransportadorMDFe StrToTransportadorMDFe(bool& ok, const QString& s)
{
    return tabelaTransportador().membro(ok, s);
}
QString RspSeguroMDFeToStr(TRspSeguroMDFe v)
{
    return tabelaRspSeguro().texto(v);
}
TRspSeguroMDFe StrToRspSeguroMDFe(bool& ok, const QString& s)
{
    return tabelaRspSeguro().membro(ok, s);
}
QString RspSeguroMDFeToStrText(TRspSeguroMDFe v)
{
    // A value other than rsTomadorServico, even one out of range, gives the issuer's text.
    return v == rsTomadorServico ? QStringLiteral("TOMADOR SERVICO") : QStringLiteral("EMITENTE");
}
QString TipoCargaMDFeToStr(TTipoCargaMDFe v)
{
    return tabelaTipoCarga().texto(v);
}
TTipoCargaMDFe StrToTipoCargaMDFe(bool& ok, const QString& s)
{
    return tabelaTipoCarga().membro(ok, s);
}
QString IndPagMDFeToStr(TIndPagMDFe v)
{
    return tabelaIndPag().texto(v);
}
TIndPagMDFe StrToIndPagMDFe(bool& ok, const QString& s)
{
    return tabelaIndPag().membro(ok, s);
}
QString ComponenteMDFeToStr(TComponenteMDFe v)
{
    return tabelaComponente().texto(v);
}
TComponenteMDFe StrToComponenteMDFe(bool& ok, const QString& s)
{
    return tabelaComponente().membro(ok, s);
}
QString IndAltoDesempMDFeToStr(TIndAltoDesempMDFe v)
{
    return tabelaAltoDesemp().texto(v);
}
TIndAltoDesempMDFe StrToIndAltoDesempMDFe(bool& ok, const QString& s)
{
    return tabelaAltoDesemp().membro(ok, s);
}
QString TipoValePedMDFeToStr(TTipoValePedMDFe v)
{
    return tabelaValePed().texto(v);
}
TTipoValePedMDFe StrToTipoValePedMDFe(bool& ok, const QString& s)
{
    return tabelaValePed().membro(ok, s);
}
QString CategCombVeicMDFeToStr(TCategCombVeicMDFe v)
{
    return tabelaCategComb().texto(v);
}
TCategCombVeicMDFe StrToCategCombVeicMDFe(bool& ok, const QString& s)
{
    return tabelaCategComb().membro(ok, s);
}
QString TipoAntecipMDFeToStr(TTipoAntecipMDFe v)
{
    return tabelaAntecip().texto(v);
}
TTipoAntecipMDFe StrToTipoAntecipMDFe(bool& ok, const QString& s)
{
    return tabelaAntecip().membro(ok, s);
}

QString LayOutMDFeToServico(TLayOutMDFe v)
{
    return tabelaServicos().texto(v);
}
TLayOutMDFe ServicoToLayOutMDFe(bool& ok, const QString& s)
{
    return tabelaServicos().membro(ok, s);
}

TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe v)
{
    switch (v) {
    case lyRecepcao:
    // Both reception services carry the same manifest document, so they share one schema.
    case lyRecepcaoSinc:
        return schMDFe;
    case lyRetRecepcao:
        return schconsReciMDFe;
    case lyConsultaProtocolo:
        return schconsSitMDFe;
    case lyStatusServico:
        return schconsStatServMDFe;
    case lyRecepcaoEvento:
        return schEventoMDFe;
    case lyConsNaoEnc:
        return schconsMDFeNaoEnc;
    case lyDistDFeInt:
        return schdistDFeInt;
    // Reached by the two URL members, which have no message to validate, and by values outside the
    // enumeration.
    default:
        return schErro;
    }
}

QString SchemaMDFeToStr(TSchemaMDFe v)
{
    // The member names are the schema stems with "sch" in front.
    static const char* const nomes[] = {"schErro",
                                        "schMDFe",
                                        "schEventoMDFe",
                                        "schconsReciMDFe",
                                        "schconsSitMDFe",
                                        "schconsStatServMDFe",
                                        "schmdfeModalAereo",
                                        "schmdfeModalAquaviario",
                                        "schmdfeModalFerroviario",
                                        "schmdfeModalRodoviario",
                                        "schevCancMDFe",
                                        "schevEncMDFe",
                                        "schevIncCondutorMDFe",
                                        "schdistDFeInt",
                                        "schconsMDFeNaoEnc",
                                        "schevInclusaoDFeMDFe",
                                        "schevPagtoOperMDFe",
                                        "schevConfirmaServMDFe",
                                        "schevAlteracaoPagtoServMDFe"};
    // The value is the index into nomes, so that list must keep the exact order of TSchemaMDFe.
    const int i = int(v);
    if (i < 0 || i >= int(std::size(nomes)))
        return {};
    // Drops the three letters of "sch": schevCancMDFe gives "evCancMDFe", and schErro gives "Erro"
    // rather than an empty text.
    return QString::fromLatin1(nomes[i]).mid(3);
}

QString VersaoModalMDFe(TVersaoMDFe versao, TModalMDFe modal)
{
    // The mode is only checked for range; within it the four modes share the version of the
    // layout, so ve300 with moAereo gives "3.00".
    if (int(modal) < 0 || int(modal) > int(moFerroviario))
        return {};
    switch (versao) {
    case ve100:
        return QStringLiteral("1.00");
    case ve300:
        return QStringLiteral("3.00");
    }
    return {};
}

TVersaoMDFe DblToVersaoMDFe(bool& ok, double numero)
{
    // Exact comparison works because 1.0 and 3.0 have exact binary forms. Another number, such as
    // 2.0, clears ok and falls back to ve100.
    ok = numero == 1.0 || numero == 3.0;
    return numero == 3.0 ? ve300 : ve100;
}

double VersaoMDFeToDbl(TVersaoMDFe v)
{
    switch (v) {
    case ve100:
        return 1.0;
    case ve300:
        return 3.0;
    }
    // Reached only by a value outside the enumeration; 0 is no layout version, and DblToVersaoMDFe
    // refuses it.
    return 0;
}

} // namespace mdfe
