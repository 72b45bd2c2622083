#pragma once

#include "boleto/legacy/descricao.h"
#include "boleto/legacy/modelo.h"

#include <QString>
#include <QStringList>

// The registry of the older boleto family: a fixed table of bank classes by name ("TRLBanco"
// and the three-digit code) and of the operations each offers by name. Bank classes hold no
// state; an operation runs over the bank's description with the arguments it is given.
namespace boleto::legado {

// "TRLBanco" followed by the code as three digits ("1" gives TRLBanco001).
QString NomeClasseBanco(const QString& codigo);
// The bank class of that name, or nothing.
const DescricaoBancoLegado* ProcurarClasseBanco(const QString& nomeClasse);
// Every class of the family, in the registry's order.
QStringList ClassesRegistradas();
// The names of the operations a class offers.
QStringList OperacoesDaClasse(const QString& nomeClasse);
// Calls the operation of the class by its name. A class or operation that does not exist, or a
// call without the arguments the operation takes, is refused with a message naming them.
Resultado ChamarOperacao(const QString& nomeClasse, const QString& operacao, ArgumentosOperacao& argumentos);

// A bank class found by its code, with the contract's operations, each called by its name.
class BancoLegado
{
public:
    // Refused with "O banco %s não está disponível" when no class has the code.
    static BancoLegado PorCodigo(const QString& codigo);

    const QString& NomeClasse() const { return classe_; }
    QString GetNomeBanco() const;
    quint8 GetImagem() const;
    QString CalcularDigitoNossoNumero(const TRLBTitulo& titulo) const;
    QString GetCampoLivreCodigoBarra(const TRLBTitulo& titulo) const;
    void FormatarBoleto(const TRLBTitulo& titulo, TextosBoleto& textos) const;
    bool GerarRemessa(TRLBArquivoCobranca& arquivo, QStringList& linhas) const;
    bool LerRetorno(TRLBArquivoCobranca& arquivo, const QStringList& linhas) const;
    Resultado Chamar(const QString& operacao, ArgumentosOperacao& argumentos) const;

private:
    explicit BancoLegado(QString classe) : classe_(std::move(classe)) {}
    QString classe_;
};

} // namespace boleto::legado
